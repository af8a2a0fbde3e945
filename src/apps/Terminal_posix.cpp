#include "Terminal.h"

#include <cstdio>
#include <unistd.h>

namespace agregar {

bool Terminal::isTerminal(Stream stream)
{
    switch (stream) {
    case Stream::In:
        return isatty(STDIN_FILENO) == 1;
    case Stream::Out:
        return isatty(STDOUT_FILENO) == 1;
    case Stream::Err:
        return isatty(STDERR_FILENO) == 1;
    }
    return false;
}

// A terminal here takes the locale's encoding, UTF-8 on every system the program runs on.
bool Terminal::write(Stream stream, QByteArrayView utf8)
{
    FILE *file = stream == Stream::Err ? stderr : stdout;
    const size_t size = size_t(utf8.size());
    return std::fwrite(utf8.data(), 1, size, file) == size && std::fflush(file) == 0;
}

} // namespace agregar
