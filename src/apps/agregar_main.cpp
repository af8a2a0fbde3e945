// agregar: the command line of the library. `agregar --help` lists the commands,
// `agregar COMMAND --help` the options of one.
#include "CommandLine.h"
#include "ExportCommand.h"
#include "standin/Standin.h"
#include "standin/tools/DbCommand.h"

#include <QCoreApplication>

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
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    standin::registerServerKind();
    const CommandLine commandLine(QStringLiteral("agregar"), QStringLiteral(AGREGAR_VERSION),
                                  QStringLiteral("The command line of the Agregar Carnes RS library."), commands());
    return commandLine.run(app.arguments().mid(1));
}
