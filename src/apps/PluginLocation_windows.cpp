#include "PluginLocation.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace agregar {

QString defaultPluginPath(const char *)
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    const QString self = QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)));
    // The program lives in the library's folder, agregarcarnes\, whose loader the host
    // loads from the folder above.
    return QDir::toNativeSeparators(
        QDir::cleanPath(QFileInfo(self).absolutePath() + QStringLiteral("/../agregarcarnes.dll")));
}

} // namespace agregar
