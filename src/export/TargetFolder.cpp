#include "TargetFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace agregar {

TargetFolder targetFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return info.isSymLink() ? TargetFolder::NotAFolder : TargetFolder::Missing;
    if (!info.isDir())
        return TargetFolder::NotAFolder;
    // Not a name of the run's temporary files, which the run would take for a killed
    // run's leftovers.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".agregar-teste-XXXXXX")));
    return probe.open() ? TargetFolder::Ready : TargetFolder::NotWritable;
}

} // namespace agregar
