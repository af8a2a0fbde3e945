/*
 * On this system every folder fault the tests use is at hand except the Windows rules for files in
 * use, so inUseElsewhere() ends the test program when called.
 */
#include "FolderFaults.h"

#include "export/SystemMessage.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace agregar::test::FolderFaults {

bool hasLinksAndFifos()
{
    return true;
}

bool makeSymbolicLink(const QString &target, const QString &link)
{
    return QFile::link(target, link);
}

bool makeFifo(const QString &path)
{
    // True only when mkfifo returns 0; the fifo is made readable by all, writable by its owner.
    return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool hasWindowsFileRules()
{
    return false;
}

QString inUseElsewhere()
{
    qFatal("A file in use elsewhere stops nothing on this system");
}

QString noSuchFolder()
{
    return QStringLiteral("No such file or directory");
}

QString diskFull()
{
    // Taken from systemMessage, so it matches the text the run itself reports for ENOSPC.
    return systemMessage(ENOSPC);
}

} // namespace agregar::test::FolderFaults
