/*
 * Makes the POSIX forms of the special files: a FIFO named fila in the given folder, and
 * /dev/zero.
 */
#include "SpecialFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace agregar::test {

QString SpecialFiles::makePipe(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("fila"));
    // Only the owner may read or write the FIFO; any failure, such as fila already existing, gives
    // the empty string.
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString SpecialFiles::pipeIs()
{
    return QStringLiteral("não é um arquivo comum (é um FIFO)");
}

QString SpecialFiles::endlessDevice()
{
    return QStringLiteral("/dev/zero");
}

} // namespace agregar::test
