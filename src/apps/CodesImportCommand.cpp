/*
 * Supplies the options, the required option names and the run step of the code-table import
 * command. run first makes sure the confirmation can be answered, either by --yes or on a
 * terminal. It then hands terminal dialogs to a library scope and opens the table file before
 * connecting. Next it asks for confirmation, runs the import and prints the counts in Portuguese.
 * The UsageError thrown for a missing confirmation leaves run uncaught; any std::exception after
 * that becomes exit code 1 with a message on stderr.
 */
#include "CodesImportCommand.h"

#include "BlockFileConnection.h"
#include "Console.h"
#include "Terminal.h"
#include "TerminalDialogs.h"
#include "mapping/CodeTableImport.h"
#include "session/Errors.h"
#include "session/LibraryState.h"

#include <QFile>

namespace agregar {

namespace {
// Exit code 2 is not among these: the usage error it stands for is thrown out of run as
// UsageError.
enum ExitCode { kImported = 0, kFailed = 1, kNotConfirmed = 4 };

// Portuguese puts zero in the plural, as every count but one.
QString counted(qint64 count, const char *one, const char *many)
{
    // For example, 0 gives "Lidas 0 linhas", 1 gives "Lida 1 linha", and 5 gives "Lidas 5 linhas".
    return count == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(count);
}
} // namespace

QList<QCommandLineOption> CodesImportCommand::options()
{
    return {
        connectionOption(),
        {QStringLiteral("yes"), QStringLiteral("Answers Yes to the confirmation; required without a terminal.")},
    };
}

QStringList CodesImportCommand::required()
{
    return {QStringLiteral("connection")};
}

int CodesImportCommand::run(const QCommandLineParser &parser)
{
    // value(0) gives an empty name when no positional argument was given.
    const QString table = parser.positionalArguments().value(0);
    const bool yes = parser.isSet(QStringLiteral("yes"));
    if (!yes && !Terminal::isTerminal(Terminal::Stream::In))
        throw UsageError(QStringLiteral("sem um terminal onde confirmar, a opção --yes é obrigatória"));

    // The dialogs get the import's confirmation text and whether --yes was given, and the library
    // scope holds them for the rest of run.
    const LibraryScope library(std::make_unique<TerminalDialogs>(CodeTableImport::confirmText(), yes));
    try {
        // What is no regular file is refused before anything else, and never waited on.
        QFile file;
        CodeTableImport::open(file, table);
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
        // Both NoFile and NotConfirmed end the command before any import work: NoFile returns exit
        // code 1 and NotConfirmed returns 4.
        switch (CodeTableImport::confirm(table)) {
        case CodeTableImport::Confirmation::NoFile:
            return kFailed;
        case CodeTableImport::Confirmation::NotConfirmed:
            return kNotConfirmed;
        case CodeTableImport::Confirmation::Confirmed:
            break;
        }
        // The open file, not only its name, is what gets imported; table is passed along with it.
        const CodeTableImportResult result = CodeTableImport::run(file, table);
        Console::out() << counted(result.rows, "Lida 1 linha", "Lidas %1 linhas") << " de " << table << ": "
                       << counted(result.inserted, "1 inserida", "%1 inseridas") << ", "
                       << counted(result.updated, "1 atualizada", "%1 atualizadas") << ", "
                       << counted(result.skipped, "1 ignorada", "%1 ignoradas") << " (código 0)" << Qt::endl;
        return kImported;
    } catch (const std::exception &error) {
        Console::err() << "agregar codes import: " << QString::fromUtf8(error.what()) << Qt::endl;
        return kFailed;
    }
}

} // namespace agregar
