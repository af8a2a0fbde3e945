#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

#include <functional>

namespace agregar {

// A word on the command line that is not an option, as PATH in `agregar db init PATH`.
struct CommandArgument
{
    QString name;
    QString description;
};

// One command of a program, as `agregar export` or `agregar db init`: everything its
// help shows and what it does. A new command is one more of these in the program's table.
struct Command
{
    // The words after the program's name ("db init"); empty for a program that is
    // one command itself.
    QString name;
    // Its line in the program's help, and the first line of its own.
    QString summary;
    // Each may be given once; the help lists them in this order.
    QList<QCommandLineOption> options;
    // The options without which the command cannot run, by their long name.
    QStringList required;
    // Each is required, in this order; no other word is accepted.
    QList<CommandArgument> arguments;
    // Runs on arguments already checked against the above and returns the exit code;
    // throws UsageError for a value the parser cannot judge.
    std::function<int(const QCommandLineParser &)> run;
};

} // namespace agregar
