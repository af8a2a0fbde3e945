/*
 * On POSIX the tool runs directly as a child of this process.
 */
#include "BuildMachineTool.h"

namespace agregar::test {

BuildMachineTool BuildMachineTool::run(const QString &program, const QStringList &arguments)
{
    return runAsChild(program, arguments);
}

} // namespace agregar::test
