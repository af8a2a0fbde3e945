#pragma once

#include <QString>

namespace agregar::test {

// Files that are no regular files, made with the system's own means.
class SpecialFiles
{
public:
    // A pipe no one writes to: a FIFO in folder; on Windows a named pipe of this process,
    // which lives until the process ends. Empty when it cannot be made.
    static QString makePipe(const QString &folder);
    // What a refusal says such a pipe is.
    static QString pipeIs();
    // A device that never ends: /dev/zero; NUL on Windows.
    static QString endlessDevice();
};

} // namespace agregar::test
