#pragma once

#include <QCommandLineParser>

namespace agregar::standin {

// `agregar db init PATH [--demo [--scale N]]`: creates a stand-in host database and
// prints what it made on stdout.
class DbCommand
{
public:
    static QList<QCommandLineOption> initOptions();
    // The parsed command line holds PATH as its one positional argument. Returns the exit
    // code (0 created, 1 refused by the system); throws UsageError for options that do
    // not hold.
    static int init(const QCommandLineParser &parser);
};

} // namespace agregar::standin
