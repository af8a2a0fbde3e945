#pragma once

#include <QString>

namespace agregar {

// Where this system keeps the library's settings (on Windows those of the whole
// installation, on other systems the user's), and whether its file modes let others read
// a file; one implementation per platform.
class UserSettingsFile
{
public:
    // The library's settings file when AGREGAR_SETTINGS names none.
    static QString defaultPath();
    // False where the system has no such modes: Windows guards a file with its access
    // list, which a file made with owner-only permissions grants its owner alone.
    static bool readableByOthers(const QString &path);
};

} // namespace agregar
