#pragma once

#include <QCommandLineParser>

namespace agregar {

// `agregar gui multi-select`: a developer's and support tool that opens the multi-select
// search dialog, with multi-selection, on the customers of the host's database with
// their active state, and prints the texts it returns on stdout, one per line: the
// customers' codes.
//
// Exit codes: 0 a list returned (printed; empty when nothing was ticked); 4 no list
// (cancelled, or the dialog could not run its statement); 2 a usage error; 1 no display,
// or a database or file error on connecting.
class GuiMultiSelectCommand
{
public:
    // --connection, required.
    static QList<QCommandLineOption> options();
    static QStringList required();
    static int run(const QCommandLineParser &parser);
};

} // namespace agregar
