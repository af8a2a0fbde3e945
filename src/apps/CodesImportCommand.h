#pragma once

#include <QCommandLineParser>

namespace agregar {

// `agregar codes import --connection FILE [--yes] TABLE.csv`: the import window's import
// of the Agregar code table, for support staff and scripts. It asks the window's
// confirmation on the terminal unless --yes answers it, and prints how many rows it
// inserted and updated.
//
// Exit codes: 0 imported; 4 not confirmed; 2 a usage error (no terminal to ask on and
// no --yes among them); 1 a file, row or database error, which names the file, the
// line and the field and says that the code table was not changed (one import is one
// transaction).
class CodesImportCommand
{
public:
    static QList<QCommandLineOption> options();
    static QStringList required();
    static int run(const QCommandLineParser &parser);
};

} // namespace agregar
