/*
 * Makes the Windows forms of the special files: a named pipe whose name carries the process id and
 * a counter, and NUL.
 */
#include "SpecialFiles.h"

#include <QCoreApplication>

#include <windows.h>

namespace agregar::test {

QString SpecialFiles::makePipe(const QString &)
{
    // The folder is ignored, so this counter alone keeps each pipe name within the process
    // different.
    static int made = 0;
    const QString name =
        QStringLiteral("\\\\.\\pipe\\agregar-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
    const HANDLE pipe = CreateNamedPipeW(name.toStdWString().c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                         0, 0, 0, nullptr);
    // The handle is never closed here, which keeps the pipe alive until the process ends.
    return pipe == INVALID_HANDLE_VALUE ? QString() : name;
}

QString SpecialFiles::pipeIs()
{
    return QStringLiteral("não é um arquivo comum (é um pipe nomeado)");
}

QString SpecialFiles::endlessDevice()
{
    return QStringLiteral("NUL");
}

} // namespace agregar::test
