#pragma once

#include "FloatingPointGuard.h"

namespace agregar::library {

// One run of the library's code for the host: an export, or a message that the host's
// message loop hands to one of the library's windows. Its floating-point guard keeps the
// host's settings out of the library's code and gives them back at its end.
class LibraryCall
{
public:
    LibraryCall();
    ~LibraryCall();
    LibraryCall(const LibraryCall &) = delete;
    LibraryCall &operator=(const LibraryCall &) = delete;

    // Whether the library's code runs now on some thread: a window made meanwhile is
    // the library's (or Qt's for it), not the host's.
    static bool running();

private:
    FloatingPointGuard m_floatingPoint;
};

} // namespace agregar::library
