/*
 * On Windows the tests get the file-in-use rules and the system's own texts, while asking for a
 * symbolic link or a fifo ends the test program.
 */
#include "FolderFaults.h"

#include "export/SystemMessage.h"

#include <windows.h>

namespace agregar::test::FolderFaults {

bool hasLinksAndFifos()
{
    return false;
}

bool makeSymbolicLink(const QString &, const QString &)
{
    qFatal("Making a symbolic link on Windows needs a privilege");
}

bool makeFifo(const QString &)
{
    qFatal("Windows has no fifo in its file system");
}

bool hasWindowsFileRules()
{
    return true;
}

QString inUseElsewhere()
{
    // The caller fills %1 with the file's path; the text must match what the run prints word for
    // word.
    return QStringLiteral("O arquivo %1 está aberto em outro programa, que não deixa a exportação substituí-lo: "
                          "feche-o nesse programa e exporte de novo.");
}

QString noSuchFolder()
{
    // Both system texts come from systemMessage with the Windows error codes, so they match what
    // the run reports.
    return systemMessage(ERROR_PATH_NOT_FOUND);
}

QString diskFull()
{
    return systemMessage(ERROR_DISK_FULL);
}

} // namespace agregar::test::FolderFaults
