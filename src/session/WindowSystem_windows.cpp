#include "WindowSystem.h"

#include <windows.h>

namespace agregar {

namespace {
// Only a process in a window station without a visible desktop (a service) has none.
bool hasVisibleDesktop()
{
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr))
        return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// The host process's DPI awareness, in the numbers of the windows platform's
// "dpiawareness" option: 0 unaware, 1 system, 2 per monitor, 3 per monitor (version 2).
// The functions that tell are looked up, as older Windows (and wine) may lack them.
int hostDpiAwareness()
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Windows 10's context handles, named here as older headers lack them.
    using Context = HANDLE;
    const auto perMonitorV2 = reinterpret_cast<Context>(static_cast<INT_PTR>(-4));
    using ThreadContext = Context(WINAPI *)();
    using ContextsEqual = BOOL(WINAPI *)(Context, Context);
    using ContextAwareness = int(WINAPI *)(Context);
    const auto threadContext = reinterpret_cast<ThreadContext>(
        reinterpret_cast<void *>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto contextsEqual = reinterpret_cast<ContextsEqual>(
        reinterpret_cast<void *>(GetProcAddress(user32, "AreDpiAwarenessContextsEqual")));
    const auto contextAwareness = reinterpret_cast<ContextAwareness>(
        reinterpret_cast<void *>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (threadContext && contextsEqual && contextAwareness) {
        const Context context = threadContext();
        if (contextsEqual(context, perMonitorV2))
            return 3;
        const int awareness = contextAwareness(context); // -1 when invalid
        if (awareness >= 0 && awareness <= 2)
            return awareness;
    }
    using ProcessAwareness = HRESULT(WINAPI *)(HANDLE, int *);
    if (const HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        const auto processAwareness = reinterpret_cast<ProcessAwareness>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetProcessDpiAwareness")));
        int awareness = 0;
        if (processAwareness && processAwareness(nullptr, &awareness) == S_OK)
            return awareness;
    }
    using ProcessAware = BOOL(WINAPI *)();
    const auto processAware =
        reinterpret_cast<ProcessAware>(reinterpret_cast<void *>(GetProcAddress(user32, "IsProcessDPIAware")));
    return processAware && processAware() ? 1 : 0;
}
} // namespace

QString WindowSystem::ownPlatforms()
{
    // Qt takes the host's awareness as it is (a plug-in's application object sets none)
    // and scales its windows for it.
    return hasVisibleDesktop() ? QStringLiteral("windows:dpiawareness=%1;offscreen").arg(hostDpiAwareness())
                               : QStringLiteral("offscreen");
}

QString WindowSystem::whyOwnPlatformGaveWay()
{
    return QStringLiteral("o processo não tem área de trabalho interativa");
}

} // namespace agregar
