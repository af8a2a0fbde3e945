#pragma once

#include "Command.h"

namespace agregar {

// The texts of --help: a usage line, what the command does, then a line per command,
// option and argument.
class CommandHelp
{
public:
    // invocation: the program's name and the command's words, "agregar export".
    static QString forCommand(const QString &invocation, const Command &command,
                              const QList<QCommandLineOption> &options);
    // For the program itself (no words) or a group of its commands (words "db"): the
    // commands under it, named from there.
    static QString forGroup(const QString &program, const QStringList &words, const QString &description,
                            const QList<Command> &commands, const QList<QCommandLineOption> &options);
    // An option's name as it is typed: "-h", "--company".
    static QString spelled(const QString &name);
};

} // namespace agregar
