#pragma once

#include "Command.h"

namespace agregar {

// A program's command line: finds the command its first words name, parses the rest
// with that command's own parser and runs it. --help prints on stdout and exits 0;
// every usage error prints
//     agregar export: <what is wrong>
//     Try 'agregar export --help'.
// on stderr and exits 2. Each option may be given once, and a value that looks like an
// option is taken for a missing value.
//
// Needs no application object, so a host can parse before it loads the plug-in.
class CommandLine
{
public:
    static constexpr int kUsageError = 2;

    // A program of one command has a single command with an empty name.
    CommandLine(QString program, QString version, QString description, QList<Command> commands);

    // arguments: those after the program's name. Returns the exit code.
    int run(const QStringList &arguments) const;

private:
    int runCommand(const Command &command, const QStringList &arguments) const;
    int runGroup(const QStringList &words, const QStringList &arguments) const;
    int usageError(const QString &invocation, const QString &problem) const;
    int printVersion() const;
    QString invocation(const QStringList &words) const;
    QList<Command> commandsUnder(const QStringList &words) const;

    QString m_program;
    QString m_version;
    QString m_description;
    QList<Command> m_commands;
    QCommandLineOption m_help;
    QCommandLineOption m_versionOption;
};

} // namespace agregar
