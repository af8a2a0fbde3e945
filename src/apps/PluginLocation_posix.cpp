/*
 * Finds the plug-in from the running program's own path: the resolved /proc/self/exe, or argv0
 * made absolute when that cannot be read, then lib/ beside the program's folder.
 */
#include "PluginLocation.h"

#include <QDir>
#include <QFileInfo>

namespace agregar {

QString defaultPluginPath(const char *argv0)
{
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        self = QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
    return QDir::cleanPath(QFileInfo(self).absolutePath() + QStringLiteral("/../lib/libagregarcarnes.so"));
}

} // namespace agregar
