#pragma once

namespace agregar::library {

// The host's interface thread: the one of the first DBSyncXE, where the library's
// windows and its one connection live. Told apart by something an ended thread cannot
// hand on to a later one, as a thread's id can be.
class HostThread
{
public:
    // Takes the calling thread as the host's, unless one was taken.
    static void takeCurrent();
    // Whether one was taken and the calling thread is it, still running.
    static bool isCurrent();
    static bool isTaken();
    static void forget();
};

} // namespace agregar::library
