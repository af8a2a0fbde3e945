// agregar: the command line of the library. `agregar --help` lists the commands,
// `agregar COMMAND --help` the options of one.
#include "CommandLine.h"
#include "ExportCommand.h"
#include "GuiMappingCommand.h"
#include "standin/Standin.h"
#include "standin/tools/DbCommand.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>
#include <memory>

using namespace agregar;

namespace {

QList<Command> commands()
{
    return {
        {QStringLiteral("db init"), QStringLiteral("Creates a stand-in host database and its connection block."),
         standin::DbCommand::initOptions(), {},
         {{QStringLiteral("PATH"),
           QStringLiteral("The stand-in's main file; its schema files and PATH.conn go beside it.")}},
         &standin::DbCommand::init},
        {QStringLiteral("export"), QStringLiteral("Writes the Agregar Carnes RS files of one company and period."),
         ExportCommand::options(), ExportCommand::required(), {}, &ExportCommand::run},
        {QStringLiteral("gui mapping"),
         QStringLiteral("Opens the product mapping window on its own (a developer and support tool)."),
         GuiMappingCommand::options(), GuiMappingCommand::required(), {}, &GuiMappingCommand::run},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    // Only the windows need a QApplication, and with it a display.
    const bool gui = argc > 1 && std::strcmp(argv[1], "gui") == 0;
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    standin::registerServerKind();
    const CommandLine commandLine(QStringLiteral("agregar"), QStringLiteral(AGREGAR_VERSION),
                                  QStringLiteral("The command line of the Agregar Carnes RS library."), commands());
    return commandLine.run(QCoreApplication::arguments().mid(1));
}
