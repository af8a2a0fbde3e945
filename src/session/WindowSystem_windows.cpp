#include "WindowSystem.h"

#include <QGuiApplication>

#include <windows.h>

namespace agregar {

namespace {
bool userChosePlatform()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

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

QString WindowSystem::platformArgument()
{
    if (userChosePlatform())
        return {};
    return hasVisibleDesktop() ? QStringLiteral("windows;offscreen") : QStringLiteral("offscreen");
}

QString WindowSystem::whyNoWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || userChosePlatform())
        return {};
    return QStringLiteral("the process has no interactive desktop");
}

} // namespace agregar
