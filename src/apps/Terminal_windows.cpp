#include "Terminal.h"

#include <QString>

#include <cstdio>
#include <io.h>
#include <windows.h>

namespace agregar {

namespace {

// The handle behind the C runtime's descriptor, so that a descriptor redirected within
// the process counts as what it now is.
HANDLE handleOf(FILE *stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool isConsole(FILE *stream)
{
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

// A console takes UTF-16 whatever its code page (an OEM one, 850 in Brazil), which the
// user's console keeps.
bool writeToConsole(HANDLE console, QByteArrayView utf8)
{
    const QString text = QString::fromUtf8(utf8);
    const auto *characters = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 8192));
        if (!WriteConsoleW(console, characters, chunk, &written, nullptr) || written == 0)
            return false;
        characters += written;
        left -= written;
    }
    return true;
}

} // namespace

bool Terminal::isTerminal(Stream stream)
{
    switch (stream) {
    case Stream::In:
        return isConsole(stdin);
    case Stream::Out:
        return isConsole(stdout);
    case Stream::Err:
        return isConsole(stderr);
    }
    return false;
}

// Pipes and files get the UTF-8 bytes through the C runtime, as every other write of the
// program; a console gets the characters.
bool Terminal::write(Stream stream, QByteArrayView utf8)
{
    FILE *file = stream == Stream::Err ? stderr : stdout;
    if (isConsole(file)) {
        std::fflush(file);
        return writeToConsole(handleOf(file), utf8);
    }
    const size_t size = size_t(utf8.size());
    return std::fwrite(utf8.data(), 1, size, file) == size && std::fflush(file) == 0;
}

} // namespace agregar
