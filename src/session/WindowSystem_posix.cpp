#include "WindowSystem.h"

namespace agregar {

QString WindowSystem::ownPlatforms()
{
    // Without a display variable there is nothing to try: straight off screen, without
    // the window system's complaints on the host's standard error.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland;xcb;offscreen");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("xcb;offscreen");
    return QStringLiteral("offscreen");
}

// Off screen draws with fontconfig's fonts, those the windows have, and needs no display.
void WindowSystem::prepareOffScreenFonts()
{
}

QString WindowSystem::paintingPlatforms()
{
    return QStringLiteral("offscreen");
}

QString WindowSystem::whyOwnPlatformGaveWay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("DISPLAY não está definida");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("nenhum servidor X responde em DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
    return QStringLiteral("nenhum compositor Wayland responde em WAYLAND_DISPLAY=%1")
        .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// Qt's platform plug-ins are part of the system's Qt here, installed with it.
QString WindowSystem::whyNoPlatformPlugin(const QString &, const QString &)
{
    return {};
}

} // namespace agregar
