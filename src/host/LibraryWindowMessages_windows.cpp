#include "LibraryWindowMessages.h"

#include "LibraryCall.h"

#include <map>
#include <mutex>
#include <windows.h>

namespace agregar::library {

namespace {
// The window procedure each guarded window had; only its own thread calls it.
std::mutex g_proceduresLock;
std::map<HWND, WNDPROC> g_procedures;
DWORD g_hookedThread = 0;

WNDPROC originalProcedure(HWND window)
{
    const std::lock_guard lock(g_proceduresLock);
    const auto found = g_procedures.find(window);
    return found == g_procedures.end() ? nullptr : found->second;
}

LRESULT CALLBACK guardedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC original = originalProcedure(window);
    if (!original)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    {
        const LibraryCall call;
        result = CallWindowProcW(original, window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        const std::lock_guard lock(g_proceduresLock);
        g_procedures.erase(window);
    }
    return result;
}

// A window is being made on the host's thread: one made while the library's code runs
// is the library's, and gets the guarded procedure before its first message.
LRESULT CALLBACK windowCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && LibraryCall::running()) {
        const auto window = reinterpret_cast<HWND>(wParam);
        const auto original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&guardedProcedure)));
        if (original) {
            const std::lock_guard lock(g_proceduresLock);
            g_procedures[window] = original;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

void guardLibraryWindowMessages()
{
    const DWORD thread = GetCurrentThreadId();
    if (g_hookedThread == thread)
        return;
    // The hook stays for the thread's life: the library stays loaded until the process
    // ends, and so does the application object whose windows it guards.
    if (SetWindowsHookExW(WH_CBT, &windowCreation, nullptr, thread))
        g_hookedThread = thread;
}

} // namespace agregar::library
