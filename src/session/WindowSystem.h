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

    // The platforms for a program that only paints into files (a PDF): one that needs no
    // visible window but has the system's fonts. Windows' own platform opens no window
    // until asked and draws with the fonts Windows has, where off screen would find none.
    static QString paintingPlatforms();

    // Before a GUI application object is made: the off-screen platform, when Qt falls
    // back to it, finds the system's fonts. On Windows it reads font files from
    // QT_QPA_FONTDIR, else from a folder of Qt's own build that an installation lacks, so
    // the variable names Windows' font folder when nobody set it. (Without it a host
    // whose thread made the application object off screen and then ended was crashed:
    // the heap blocks of the library's first calls were gone when its next thread
    // called.) Elsewhere fontconfig finds the fonts and nothing is done.
    static void prepareOffScreenFonts();

    // Why the application object draws off screen though nobody chose that, in words for
    // the user: "" when it shows real windows (or was asked to draw off screen).
    static QString whyNoWindows();

    // Why no application object can be made on a "-platform" list (as platformArgument
    // gives it; empty: the user's QT_QPA_PLATFORM), in words for the user that name the
    // folders and files looked for and the folder "platforms" belongs in (ownFolder, the
    // library's; empty: the program's): "" when a plug-in of the list is found and loads.
    // Qt would instead show its own box and end the process, the host's.
    static QString whyNoPlatformPlugin(const QString &platforms, const QString &ownFolder);

private:
    // The platform's own list of window systems, ending in "offscreen".
    static QString ownPlatforms();
    // Why the platform's own window system gave way to off screen.
    static QString whyOwnPlatformGaveWay();
};

} // namespace agregar
