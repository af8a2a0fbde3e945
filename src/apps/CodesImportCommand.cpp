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
enum ExitCode { kImported = 0, kFailed = 1, kNotConfirmed = 4 };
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
    const QString table = parser.positionalArguments().value(0);
    const bool yes = parser.isSet(QStringLiteral("yes"));
    if (!yes && !Terminal::isTerminal(Terminal::Stream::In))
        throw UsageError(QStringLiteral("without a terminal to confirm on, --yes is required"));

    const LibraryScope library(std::make_unique<TerminalDialogs>(CodeTableImport::confirmText(), yes));
    try {
        // What is no regular file is refused before anything else, and never waited on.
        QFile file;
        CodeTableImport::open(file, table);
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
        switch (CodeTableImport::confirm(table)) {
        case CodeTableImport::Confirmation::NoFile:
            return kFailed;
        case CodeTableImport::Confirmation::NotConfirmed:
            return kNotConfirmed;
        case CodeTableImport::Confirmation::Confirmed:
            break;
        }
        const CodeTableImportResult result = CodeTableImport::run(file, table);
        Console::out() << "Read " << result.rows << (result.rows == 1 ? " row" : " rows") << " of " << table << ": "
                       << result.inserted << " inserted, " << result.updated << " updated, " << result.skipped
                       << " skipped (code 0)" << Qt::endl;
        return kImported;
    } catch (const std::exception &error) {
        Console::err() << "agregar codes import: " << QString::fromUtf8(error.what()) << Qt::endl;
        return kFailed;
    }
}

} // namespace agregar
