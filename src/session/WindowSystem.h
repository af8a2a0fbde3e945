#pragma once

#include <QString>

namespace agregar {

// The window system of the application objects the library and its programs make: the
// platform's own, and off screen where that cannot be reached, so that a missing or dead
// display, or a QT_QPA_PLATFORM naming a platform that cannot start, never aborts the
// host's process.
class WindowSystem
{
public:
    // The "-platform" argument for a new application object: the user's choice
    // (QT_QPA_PLATFORM) or else the platform's own window system, followed by "offscreen"
    // as Qt's fallback; empty when the user's choice already has off screen in it.
    static QString platformArgument();

    // Why the application object draws off screen though nobody chose that, in words for
    // the user: "" when it shows real windows (or was asked to draw off screen).
    static QString whyNoWindows();

private:
    // The platform's own list of window systems, ending in "offscreen".
    static QString ownPlatforms();
    // Why the platform's own window system gave way to off screen.
    static QString whyOwnPlatformGaveWay();
};

} // namespace agregar
