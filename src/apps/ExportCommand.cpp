/*
 * Runs `agregar export` by turning the options into an ExportInput, making sure a confirmation can
 * be answered, connecting through the block file, checking the company and handing the input to
 * ExportEngine. The engine's outcome becomes an exit code, with product lists printed on stderr
 * and the file summary on stdout. The option and terminal checks come before the try block, so
 * their UsageError leaves run before any connection is made. After that point, any std::exception
 * is printed with the command's prefix and gives exit code 1.
 */
#include "ExportCommand.h"

#include "BlockFileConnection.h"
#include "CompanyOption.h"
#include "Console.h"
#include "ExportSummary.h"
#include "Terminal.h"
#include "TerminalDialogs.h"
#include "TerminalProgress.h"
#include "export/AgregarCodeValue.h"
#include "export/ExportCompanies.h"
#include "export/ExportEngine.h"
#include "export/ExportMessages.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"

#include <QFile>

#include <memory>

namespace agregar {

namespace {

// kUsage has the same value as CommandLine::kUsageError, so input that the engine refuses exits
// the same way as a bad option.
enum ExitCode { kWritten = 0, kFailed = 1, kUsage = 2, kProductCheck = 3, kNothing = 4 };

// A name's position in this list is the index it sets in input.grupos, so the order must follow
// that array.
const QStringList kGroupNames{QStringLiteral("empresas"), QStringLiteral("produtos"), QStringLiteral("produtor"),
                              QStringLiteral("vendas")};

// Fills input from the options; throws UsageError for a value that does not hold.
void toInput(const QCommandLineParser &parser, ExportInput &input)
{
    // company is listed in required(); companyOption still throws when its value is not a code.
    input.codigoEmpresa = *companyOption(parser); // a required option
    const QString fromText = parser.value(QStringLiteral("from"));
    const QString toText = parser.value(QStringLiteral("to"));
    // Text that is not a date, or a day that does not exist, gives an invalid QDate and is refused
    // below.
    const QDate from = QDate::fromString(fromText, Qt::ISODate);
    const QDate to = QDate::fromString(toText, Qt::ISODate);
    if (!from.isValid())
        throw UsageError(QStringLiteral("--from '%1' não é uma data no formato YYYY-MM-DD").arg(fromText));
    if (!to.isValid())
        throw UsageError(QStringLiteral("--to '%1' não é uma data no formato YYYY-MM-DD").arg(toText));
    input.dataInicial = from;
    input.dataFinal = to;
    input.pasta = parser.value(QStringLiteral("out"));
    if (!parser.isSet(QStringLiteral("files"))) {
        input.grupos.fill(true);
        return;
    }
    // Each item is trimmed and lowercased, so " Vendas,produtos" sets indexes 3 and 1. A repeated
    // name only sets its index again. An empty item, as from a trailing comma, matches no name and
    // is refused.
    for (const QString &name : parser.value(QStringLiteral("files")).split(u',')) {
        const qsizetype group = kGroupNames.indexOf(name.trimmed().toLower());
        if (group < 0)
            throw UsageError(
                QStringLiteral("--files: grupo desconhecido '%1' (empresas, produtos, produtor, vendas)").arg(name));
        input.grupos[static_cast<size_t>(group)] = true;
    }
}

void listProducts(const QString &title, const QList<CheckedProduct> &products)
{
    Console::err() << title << Qt::endl;
    for (const CheckedProduct &p : products) {
        Console::err() << "  " << p.codigoProduto << " - " << p.descricaoProduto;
        // A code that isNotANumber flags is printed with the reason, so the user sees why a code
        // that is present did not count.
        if (isNotANumber(p.codigoAgregar))
            Console::err() << ": código do AGREGAR \"" << p.codigoAgregar.toString() << "\" não é um número";
        Console::err() << Qt::endl;
    }
}

// Prints what the outcome leaves for the user and returns the exit code.
int reportOutcome(const ExportOutcome &outcome, const ExportInput &input)
{
    // InputRefused and NotConfirmed print nothing here and leave any message to the engine's
    // dialogs and output.
    switch (outcome.ending) {
    case ExportOutcome::Ending::InputRefused:
        return kUsage;
    case ExportOutcome::Ending::NotConfirmed:
        return kNothing;
    case ExportOutcome::Ending::NoFiles:
        // The summary is still printed, because it can list earlier files that the run removed,
        // but the exit code is 4.
        Console::out() << exportSummary(outcome) << Qt::flush;
        return kNothing;
    case ExportOutcome::Ending::RawMaterialStop:
        listProducts(QStringLiteral("Matérias-primas sem produto:"), outcome.rawMaterials);
        // The run stopped before the code check; a batch user wants the whole list. The
        // materials listed above come back there too (no product, so no code): left out.
        {
            QList<CheckedProduct> products = ExportEngine::productsWithoutCode(input);
            products.removeIf([](const CheckedProduct &p) { return p.sequencialProduto.isNull(); });
            // The heading is skipped when every product was a raw material already listed.
            if (!products.isEmpty())
                listProducts(QStringLiteral("Produtos sem o código do AGREGAR:"), products);
        }
        return kProductCheck;
    case ExportOutcome::Ending::CodesMissing:
    // Both endings share exit code 3 and list the products that the outcome holds.
    case ExportOutcome::Ending::HandedOff:
        listProducts(QStringLiteral("Produtos sem o código do AGREGAR:"), outcome.productsWithoutCode);
        return kProductCheck;
    case ExportOutcome::Ending::FilesWritten:
        Console::out() << exportSummary(outcome) << Qt::flush;
        return kWritten;
    }
    // Reached only for an ending value outside the enumerators handled above.
    return kFailed;
}

} // namespace

QList<QCommandLineOption> ExportCommand::options()
{
    // --yes has no value name, so it is a flag, while every other option takes a value.
    return {
        connectionOption(),
        {QStringLiteral("company"), QStringLiteral("The company whose files are written, by its code."),
         QStringLiteral("N")},
        {QStringLiteral("from"), QStringLiteral("The first day of the period."), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("to"), QStringLiteral("The last day of the period."), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("out"), QStringLiteral("The folder the files are written into."), QStringLiteral("DIR")},
        {QStringLiteral("files"),
         QStringLiteral("The groups of files to write, separated by commas: empresas, produtos, produtor,"
                        " vendas (all when not given)."),
         QStringLiteral("GROUPS")},
        {QStringLiteral("yes"), QStringLiteral("Answers Yes to the confirmation; required without a terminal.")},
    };
}

// --files and --yes are left out, so without them every group is written and the user is asked to
// confirm.
QStringList ExportCommand::required()
{
    return {QStringLiteral("connection"), QStringLiteral("company"), QStringLiteral("from"), QStringLiteral("to"),
            QStringLiteral("out")};
}

int ExportCommand::run(const QCommandLineParser &parser)
{
    ExportInput input;
    toInput(parser, input);
    const bool yes = parser.isSet(QStringLiteral("yes"));
    // Without --yes the confirmation is read from stdin, so a batch run without a terminal fails
    // here as a usage error before connecting.
    if (!yes && !Terminal::isTerminal(Terminal::Stream::In))
        throw UsageError(QStringLiteral("sem um terminal onde confirmar, a opção --yes é obrigatória"));

    // The terminal dialogs carry the confirmation text and the --yes answer for the whole run.
    // progress is declared before the engine that points to it, so it is destroyed after the
    // engine.
    const LibraryScope library(std::make_unique<TerminalDialogs>(ExportMessages::confirmarGeracao(), yes));
    TerminalProgress progress;
    try {
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
        // This check needs the session, so it can only come after connecting; a company outside
        // the user's list is reported as a usage error.
        if (!ExportCompanies::isPermitted(input.codigoEmpresa)) {
            Console::err() << "agregar export: a empresa " << parser.value(QStringLiteral("company"))
                           << " não está entre as que este usuário pode acessar" << Qt::endl;
            return kUsage;
        }
        ExportEngine engine(&progress);
        // input is passed again so that the raw-material ending can query the products without a
        // code.
        return reportOutcome(engine.run(input), input);
    } catch (const std::exception &error) {
        Console::err() << "agregar export: " << QString::fromUtf8(error.what()) << Qt::endl;
        return kFailed;
    }
}

} // namespace agregar
