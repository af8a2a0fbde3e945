#pragma once

#include <QCommandLineParser>

namespace agregar {

// `agregar export`: the export run from the command line. Messages go to stderr, the
// summary of the files to stdout.
//
// Exit codes: 0 files written; 4 nothing to write; 3 stopped by a product check;
// 2 a usage or input error; 1 a database or file error.
class ExportCommand
{
public:
    // --connection --company --from --to --out, all required, then --files and --yes.
    static QList<QCommandLineOption> options();
    static QStringList required();
    // Throws UsageError for a value that does not hold.
    static int run(const QCommandLineParser &parser);
};

} // namespace agregar
