#include "HostThread.h"

#include <windows.h>

namespace agregar::library {

namespace {
// Windows gives no other thread a thread's id while a handle to it is open, so the id
// and an open handle together name one thread for good; the handle also tells whether
// it still runs.
DWORD g_id = 0;
HANDLE g_handle = nullptr;
} // namespace

void HostThread::takeCurrent()
{
    if (g_handle)
        return;
    g_handle = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
    if (g_handle)
        g_id = GetCurrentThreadId();
}

bool HostThread::isCurrent()
{
    return g_handle && g_id == GetCurrentThreadId() && WaitForSingleObject(g_handle, 0) == WAIT_TIMEOUT;
}

bool HostThread::isTaken()
{
    return g_handle != nullptr;
}

void HostThread::forget()
{
    if (g_handle)
        CloseHandle(g_handle);
    g_handle = nullptr;
    g_id = 0;
}

} // namespace agregar::library
