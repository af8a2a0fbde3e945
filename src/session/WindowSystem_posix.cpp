#include "WindowSystem.h"

#include <QGuiApplication>

namespace agregar {

namespace {
bool userChosePlatform()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace

QString WindowSystem::platformArgument()
{
    if (userChosePlatform())
        return {};
    // Without a display variable there is nothing to try: straight off screen, without
    // the window system's complaints on the host's standard error.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland;xcb;offscreen");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("xcb;offscreen");
    return QStringLiteral("offscreen");
}

QString WindowSystem::whyNoWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || userChosePlatform())
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no X server answers at DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
    return QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
        .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
}

} // namespace agregar
