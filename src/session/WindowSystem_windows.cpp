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
} // namespace

QString WindowSystem::ownPlatforms()
{
    return hasVisibleDesktop() ? QStringLiteral("windows;offscreen") : QStringLiteral("offscreen");
}

QString WindowSystem::whyOwnPlatformGaveWay()
{
    return QStringLiteral("o processo não tem área de trabalho interativa");
}

} // namespace agregar
