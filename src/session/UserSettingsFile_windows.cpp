#include "UserSettingsFile.h"

#include <QDir>

#include <shlobj.h>
#include <windows.h>

namespace agregar {

// The installation's settings are those of every user of the workstation: in the
// folder Windows keeps for all users' program data (%PROGRAMDATA%), which its users may
// read and only administrators change; the installer or IT staff make the file there.
QString UserSettingsFile::defaultPath()
{
    QString folder;
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &known)))
        folder = QString::fromWCharArray(known);
    CoTaskMemFree(known);
    if (folder.isEmpty())
        folder = qEnvironmentVariable("ProgramData");
    return QDir::fromNativeSeparators(folder) + QStringLiteral("/agregar/agregar.conf");
}

bool UserSettingsFile::readableByOthers(const QString &)
{
    return false;
}

} // namespace agregar
