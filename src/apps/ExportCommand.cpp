#include "ExportCommand.h"

#include "ExportSummary.h"
#include "TerminalDialogs.h"
#include "TerminalProgress.h"
#include "export/ExportEngine.h"
#include "export/ExportMessages.h"
#include "export/ExportQueries.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/Query.h"

#include <QFile>
#include <QScopeGuard>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace agregar {

namespace {

enum ExitCode { kWritten = 0, kFailed = 1, kUsage = 2, kProductCheck = 3, kNothing = 4 };

const QStringList kGroupNames{QStringLiteral("empresas"), QStringLiteral("produtos"),
                              QStringLiteral("produtor"), QStringLiteral("vendas")};

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString &problem)
{
    err() << "agregar export: " << problem << Qt::endl
          << "usage: agregar export --connection FILE --company N --from YYYY-MM-DD --to YYYY-MM-DD"
             " --out DIR [--files empresas,produtos,produtor,vendas] [--yes]"
          << Qt::endl;
    return kUsage;
}

struct Options
{
    QString connection;
    QString company;
    QString from;
    QString to;
    QString out;
    QString files;
    bool yes = false;
};

// Returns an empty text when the arguments are well formed, else what is wrong.
QString parse(const QStringList &args, Options &o)
{
    const QList<std::pair<QString, QString *>> valued{
        {QStringLiteral("--connection"), &o.connection}, {QStringLiteral("--company"), &o.company},
        {QStringLiteral("--from"), &o.from},             {QStringLiteral("--to"), &o.to},
        {QStringLiteral("--out"), &o.out},               {QStringLiteral("--files"), &o.files}};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--yes") {
            o.yes = true;
            continue;
        }
        QString name = arg;
        QString value;
        bool inlineValue = false;
        if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        QString *target = nullptr;
        for (const auto &[option, field] : valued) {
            if (option == name)
                target = field;
        }
        if (!target)
            return QStringLiteral("unknown argument '%1'").arg(arg);
        if (!inlineValue) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(name);
            value = args[++i];
        }
        *target = value;
    }
    for (const auto &[option, field] : valued) {
        if (field->isEmpty() && option != u"--files")
            return QStringLiteral("%1 is required").arg(option);
    }
    return {};
}

// Fills input from the options; an empty text when they hold, else what is wrong.
QString toInput(const Options &o, ExportInput &input)
{
    bool ok = false;
    input.codigoEmpresa = o.company.toDouble(&ok);
    if (!ok)
        return QStringLiteral("--company '%1' is not a company code").arg(o.company);
    const QDate from = QDate::fromString(o.from, Qt::ISODate);
    const QDate to = QDate::fromString(o.to, Qt::ISODate);
    if (!from.isValid())
        return QStringLiteral("--from '%1' is not a date YYYY-MM-DD").arg(o.from);
    if (!to.isValid())
        return QStringLiteral("--to '%1' is not a date YYYY-MM-DD").arg(o.to);
    input.dataInicial = from;
    input.dataFinal = to;
    input.pasta = o.out;
    if (o.files.isEmpty()) {
        input.grupos.fill(true);
        return {};
    }
    for (const QString &name : o.files.split(u',')) {
        const qsizetype group = kGroupNames.indexOf(name.trimmed().toLower());
        if (group < 0)
            return QStringLiteral("--files: unknown group '%1' (empresas, produtos, produtor, vendas)").arg(name);
        input.grupos[static_cast<size_t>(group)] = true;
    }
    return {};
}

// Connects the library's data module as the host's DBSyncXE would.
void connect(const QString &connectionFile)
{
    QFile file(connectionFile);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(connectionFile, file.errorString()));
    const QByteArray bytes = file.readAll();
    Global_Library->setParams(ConnectionBlock::fromHostBytes(bytes.constData()));
    Global_Library->open();
}

bool companyPermitted(double codigoEmpresa)
{
    Query query;
    query.setSql(ExportQueries::qryEmpresa(query.dialect()));
    query.open();
    const int codigo = query.fieldIndex(QStringLiteral("codigo_empresa"));
    for (; !query.eof(); query.next()) {
        if (query.value(codigo).toDouble() == codigoEmpresa)
            return true;
    }
    return false;
}

void listProducts(const QString &title, const QList<CheckedProduct> &products)
{
    err() << title << Qt::endl;
    for (const CheckedProduct &p : products)
        err() << "  " << p.codigoProduto << " - " << p.descricaoProduto << Qt::endl;
}

// Prints what the outcome leaves for the user and returns the exit code.
int reportOutcome(const ExportOutcome &outcome, const ExportInput &input)
{
    switch (outcome.ending) {
    case ExportOutcome::Ending::InputRefused:
        return kUsage;
    case ExportOutcome::Ending::NotConfirmed:
        return kNothing;
    case ExportOutcome::Ending::NoFiles:
        QTextStream(stdout) << exportSummary(outcome);
        return kNothing;
    case ExportOutcome::Ending::RawMaterialStop:
        listProducts(QStringLiteral("Raw materials without a product:"), outcome.rawMaterials);
        // The run stopped before the code check; a batch user wants the whole list. The
        // materials listed above come back there too (no product, so no code): left out.
        {
            QList<CheckedProduct> products = ExportEngine::productsWithoutCode(input);
            products.removeIf([](const CheckedProduct &p) { return p.sequencialProduto.isNull(); });
            if (!products.isEmpty())
                listProducts(QStringLiteral("Products without an Agregar code:"), products);
        }
        return kProductCheck;
    case ExportOutcome::Ending::CodesMissing:
    case ExportOutcome::Ending::HandedOff:
        listProducts(QStringLiteral("Products without an Agregar code:"), outcome.productsWithoutCode);
        return kProductCheck;
    case ExportOutcome::Ending::FilesWritten:
        QTextStream(stdout) << exportSummary(outcome);
        return kWritten;
    }
    return kFailed;
}

} // namespace

int runExportCommand(const QStringList &args)
{
    Options options;
    if (const QString problem = parse(args, options); !problem.isEmpty())
        return usage(problem);
    ExportInput input;
    if (const QString problem = toInput(options, input); !problem.isEmpty())
        return usage(problem);
    if (!options.yes && !isatty(STDIN_FILENO))
        return usage(QStringLiteral("without a terminal to confirm on, --yes is required"));

    std::unique_ptr<TGlobal_Library> ownDataModule;
    if (!Global_Library) {
        ownDataModule = std::make_unique<TGlobal_Library>();
        Global_Library = ownDataModule.get();
    }
    const auto releaseDataModule = qScopeGuard([&] {
        if (ownDataModule)
            Global_Library = nullptr;
    });

    TerminalDialogs dialogs(ExportMessages::confirmarGeracao(), options.yes);
    ScopedDialogBackend dialogScope(&dialogs);
    TerminalProgress progress;
    try {
        connect(options.connection);
        if (!companyPermitted(input.codigoEmpresa)) {
            err() << "agregar export: company " << options.company
                  << " is not one this login may work with" << Qt::endl;
            return kUsage;
        }
        ExportEngine engine(&progress);
        return reportOutcome(engine.run(input), input);
    } catch (const std::exception &error) {
        err() << "agregar export: " << QString::fromUtf8(error.what()) << Qt::endl;
        return kFailed;
    }
}

} // namespace agregar
