#include "Terminal.h"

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
void Terminal::prepareOutput()
{
}

} // namespace agregar
