/*
 * Starts the program as a child, waits for it, and collects its exit code and output.
 */
#include "BuildMachineTool.h"

#include <QProcess>

namespace agregar::test {

BuildMachineTool BuildMachineTool::runAsChild(const QString &program, const QStringList &arguments)
{
    BuildMachineTool result;
    QProcess process;
    process.start(program, arguments);
    // After a minute's timeout or a crash, exitCode stays -1, but whatever output there is is
    // still read.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace agregar::test
