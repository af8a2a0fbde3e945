// agregar: the command line of the library. `agregar --help` lists the commands,
// `agregar COMMAND --help` the options of one.
#include "CodesImportCommand.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "GuiMappingCommand.h"
#include "GuiMultiSelectCommand.h"
#include "LayoutSheetCommand.h"
#include "session/WindowSystem.h"
#include "session/widgets/QtTranslation.h"
#include "standin/Standin.h"
#include "standin/tools/DbCommand.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>
#include <vector>

using namespace agregar;

namespace {

QList<Command> commands()
{
    return {
        {QStringLiteral("codes import"),
         QStringLiteral("Imports the Agregar code table from its semicolon-separated file, as the import window does."),
         CodesImportCommand::options(),
         CodesImportCommand::required(),
         {{QStringLiteral("TABLE.csv"),
           QStringLiteral("The code table saved from the state's spreadsheet: a header line, then ID;Código;"
                          "Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta.")}},
         &CodesImportCommand::run},
        {QStringLiteral("db init"),
         QStringLiteral("Creates a stand-in host database and its connection block."),
         standin::DbCommand::initOptions(),
         {},
         {{QStringLiteral("PATH"),
           QStringLiteral("The stand-in's main file; its schema files and PATH.conn go beside it.")}},
         &standin::DbCommand::init},
        {QStringLiteral("export"),
         QStringLiteral("Writes the Agregar Carnes RS files of one company and period."),
         ExportCommand::options(),
         ExportCommand::required(),
         {},
         &ExportCommand::run},
        {QStringLiteral("gui mapping"),
         QStringLiteral("Opens the product mapping window on its own (a developer and support tool)."),
         GuiMappingCommand::options(),
         GuiMappingCommand::required(),
         {},
         &GuiMappingCommand::run},
        {QStringLiteral("gui multi-select"),
         QStringLiteral("Opens the multi-select search dialog on the customers and prints the codes ticked."),
         GuiMultiSelectCommand::options(),
         GuiMultiSelectCommand::required(),
         {},
         &GuiMultiSelectCommand::run},
        {QStringLiteral("layout-sheet"),
         QStringLiteral("Writes the import layout sheet of the product mapping window into a PDF file."),
         LayoutSheetCommand::options(),
         LayoutSheetCommand::required(),
         {},
         &LayoutSheetCommand::run},
    };
}

// The program's arguments with "-platform" and the window system to take in front of the
// command's: the user's choice (QT_QPA_PLATFORM) with off screen behind it, or the
// platform's own, so that no choice that cannot start aborts the program. argc and argv
// must outlive the application object: both live as long as the program.
struct PlatformArguments
{
    int count = 0;
    std::vector<char *> values;
};
PlatformArguments &withPlatform(int argc, char **argv)
{
    static QByteArray platform = WindowSystem::platformArgument().toLatin1();
    static char platformOption[] = "-platform";
    static PlatformArguments arguments;
    arguments.values.assign(argv, argv + argc);
    if (!platform.isEmpty())
        arguments.values.insert(arguments.values.begin() + 1, {platformOption, platform.data()});
    arguments.count = int(arguments.values.size());
    arguments.values.push_back(nullptr);
    return arguments;
}

// The windows of the gui commands need a widget application object on the platform's
// window system; where that cannot be reached it draws off screen, and the commands say
// there is no display instead of showing nothing (their help and usage errors work all
// the same). The layout sheet is only painted into a file: fonts need a GUI application
// object but no display, so it runs on a platform that paints without one (off screen,
// on Windows Windows' own, for its fonts) unless the platform is chosen.
std::unique_ptr<QCoreApplication> application(int &argc, char **argv)
{
    WindowSystem::prepareOffScreenFonts();
    if (argc > 1 && qstrcmp(argv[1], "gui") == 0) {
        PlatformArguments &arguments = withPlatform(argc, argv);
        auto gui = std::make_unique<QApplication>(arguments.count, arguments.values.data());
        installQtTranslation(*gui);
        return gui;
    }
    if (argc > 1 && qstrcmp(argv[1], "layout-sheet") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", WindowSystem::paintingPlatforms().toLatin1());
        PlatformArguments &arguments = withPlatform(argc, argv);
        return std::make_unique<QGuiApplication>(arguments.count, arguments.values.data());
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    standin::registerServerKind();
    const CommandLine commandLine(QStringLiteral("agregar"), QStringLiteral(AGREGAR_VERSION),
                                  QStringLiteral("The command line of the Agregar Carnes RS library."), commands());
    return commandLine.run(QCoreApplication::arguments().mid(1));
}
