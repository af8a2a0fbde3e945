// agregar: the command line of the library.
//   agregar db init PATH [--demo [--scale N]]
//   agregar export --connection FILE --company N --from DATE --to DATE --out DIR ...
//   agregar gui mapping --connection FILE [--company N]
#include "ExportCommand.h"
#include "GuiMappingCommand.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

namespace {
int usage()
{
    QTextStream(stderr) << "usage: agregar db init PATH [--demo [--scale N]]\n"
                           "       agregar export --connection FILE --company N --from YYYY-MM-DD"
                           " --to YYYY-MM-DD --out DIR [--files empresas,produtos,produtor,vendas] [--yes]\n"
                           "       agregar gui mapping --connection FILE [--company N]\n";
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    // Only the windows need a QApplication (and a display).
    const bool gui = argc > 1 && std::strcmp(argv[1], "gui") == 0;
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    agregar::standin::registerServerKind();
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("db"))
        return agregar::standin::runDbCommand(args);
    if (command == QLatin1String("export"))
        return agregar::runExportCommand(args);
    if (command == QLatin1String("gui") && !args.isEmpty() && args.takeFirst() == QLatin1String("mapping"))
        return agregar::runGuiMappingCommand(args);
    return usage();
}
