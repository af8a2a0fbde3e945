#pragma once

#include <QStringList>

namespace agregar {

// `agregar export --connection FILE --company N --from YYYY-MM-DD --to YYYY-MM-DD
// --out DIR [--files empresas,produtos,produtor,vendas] [--yes]`: the export run from
// the command line. args are the arguments after "export". Messages go to stderr, the
// summary of the files to stdout.
//
// Exit codes: 0 files written; 4 nothing to write; 3 stopped by a product check;
// 2 a usage or input error; 1 a database or file error.
int runExportCommand(const QStringList &args);

} // namespace agregar
