#include "UserSettingsFile.h"

#include <QStandardPaths>

namespace agregar {

// The user's local application data (%LOCALAPPDATA%): the library is loaded by other
// programs, so the folder is not the program's own.
QString UserSettingsFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/agregar/agregar.conf");
}

bool UserSettingsFile::readableByOthers(const QString &)
{
    return false;
}

} // namespace agregar
