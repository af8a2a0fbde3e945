#pragma once

#include <QString>

namespace agregar {

// The window system of the application objects the library and its programs make: the
// platform's own, and off screen where that cannot be reached, so that a missing or dead
// display never aborts the host's process.
class WindowSystem
{
public:
    // The "-platform" argument for a new application object: the platform's own window
    // system followed by "offscreen" as Qt's fallback; empty when the user chose one
    // (QT_QPA_PLATFORM).
    static QString platformArgument();

    // Why the application object draws off screen though nobody chose that: "" when it
    // shows real windows (or was asked to draw off screen).
    static QString whyNoWindows();
};

} // namespace agregar
