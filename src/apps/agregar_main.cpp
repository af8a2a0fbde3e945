// agregar: the command line of the library.
//   agregar db init PATH [--demo [--scale N]]
//   agregar export --connection FILE --company N --from DATE --to DATE --out DIR ...
#include "ExportCommand.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
int usage()
{
    QTextStream(stderr) << "usage: agregar db init PATH [--demo [--scale N]]\n"
                           "       agregar export --connection FILE --company N --from YYYY-MM-DD"
                           " --to YYYY-MM-DD --out DIR [--files empresas,produtos,produtor,vendas] [--yes]\n";
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    agregar::standin::registerServerKind();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("db"))
        return agregar::standin::runDbCommand(args);
    if (command == QLatin1String("export"))
        return agregar::runExportCommand(args);
    return usage();
}
