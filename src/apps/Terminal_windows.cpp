#include "Terminal.h"

#include <cstdio>
#include <cstdlib>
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

UINT g_outputCodePage = 0;

void restoreOutputCodePage()
{
    SetConsoleOutputCP(g_outputCodePage);
}

// Ctrl+C, Ctrl+Break or the console window closed end the program without its exit
// handlers: the console gets its page back here too, and the system's own handling
// (ending the program) follows.
BOOL WINAPI restoreOnConsoleSignal(DWORD)
{
    restoreOutputCodePage();
    return FALSE;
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

// A console shows bytes in its own code page (an OEM one, 850 in Brazil), and the
// program writes UTF-8: the console is switched to UTF-8 for the program's run and
// given its own page back at exit (also when ended from the console), as the window
// outlives the program.
void Terminal::prepareOutput()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (!isConsole(stdout) && !isConsole(stderr))
        return;
    g_outputCodePage = GetConsoleOutputCP();
    if (g_outputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(restoreOutputCodePage);
        SetConsoleCtrlHandler(restoreOnConsoleSignal, TRUE);
    }
}

} // namespace agregar
