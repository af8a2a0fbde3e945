// export_bench --scale N [--db PATH] [--out DIR] [--company N --from YYYY-MM-DD --to YYYY-MM-DD]
//              [--repeat K]
// export_bench --help: its usage, nothing run
//
// Times, on one stand-in built by the demo generator at scale N (or reused), (a) the
// whole export of the four file groups into DIR on the disk (beside the stand-in unless
// given), each file durable before it takes its name, (b) the same export into a memory
// file system, where the flush costs nothing, and (c) the bare fetch of the same six
// queries' rows, reading the columns the records use but neither formatting nor writing
// them. Prints rows per second for each file, the peak memory of each phase, the ratio
// without the flush and, as its last line, "ratio export/fetch: R" for the durable files
// on disk (the product checks that the export runs first are timed and printed apart).
//
// Scale: the demo's busiest plant (company 1) has about 6,000 billing item rows and
// 1,200 cattle items per unit of scale in November 2026, so --scale 170 gives the
// reference load of about 1,020,000 billing item rows and 204,000 cattle items (a
// stand-in of about 500 MB, built once in some 40 s and reused on later runs).
#include "export/ExportEngine.h"
#include "export/ExportLayouts.h"
#include "export/ExportProgress.h"
#include "export/ExportQueries.h"
#include "session/ConnectionBlock.h"
#include "session/Dialogs.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/Query.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>

using namespace agregar;

namespace {

// Every line of the benchmark's report goes through this one stdout stream, including the
// bracketed messages that YesDialogs echoes.
QTextStream out(stdout);

// Peak resident memory since the last reset, in MiB (Linux: VmHWM, reset through
// clear_refs).
void resetPeakMemory()
{
    // If the file cannot be opened, nothing is reset, and the next peakMemoryMiB reading covers
    // the whole life of the process so far.
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Reads the VmHWM line of /proc/self/status, which gives kB, and converts it to MiB. For example,
// "VmHWM:   51200 kB" loses its label, is trimmed, and keeps its first word "51200"; 51200 / 1024
// gives 50.0. It returns 0 when the file cannot be read or has no such line.
double peakMemoryMiB()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Lets the export run unattended: every confirmation is answered Yes, and every other message is
// printed in brackets and answered Ok. Folder and file pickers return an empty string, and
// printing is refused.
class YesDialogs : public DialogBackend
{
public:
    MessageButton message(const MessageRequest &request) override
    {
        if (request.kind != MessageKind::Confirmation)
            out << "  [" << request.text << "]" << Qt::endl;
        return request.kind == MessageKind::Confirmation ? MessageButton::Yes : MessageButton::Ok;
    }
    QString existingDirectory(const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool print(QPrinter &) override { return false; }
};

// Times each file of the run from its panel text to the next one.
class TimingProgress : public ExportProgress
{
public:
    // The timer starts when the panel opens, so the first panel text measures the time since then.
    void showPanel(const QString &) override { m_timer.start(); }
    // Each new text closes the file being timed, and the timer restarts after the text is handled.
    // A text of the form Gerando arquivo "NAME" makes NAME, the part between the first two quotes,
    // the file now being timed. A text starting with "Iniciando" stores the time since the last
    // restart as checksMs.
    void setPanelText(const QString &text) override
    {
        closeCurrent();
        if (text.startsWith(QStringLiteral("Gerando arquivo \""))) {
            m_current = text.section(u'"', 1, 1);
        } else if (text.startsWith(QStringLiteral("Iniciando"))) {
            checksMs = m_timer.nsecsElapsed() / 1e6;
        }
        m_timer.start();
    }
    // Closing the panel ends the timing of the last file, which has no following text to close it.
    void hidePanel() override { closeCurrent(); }

    // Milliseconds from the previous timer start to the "Iniciando" text; run prints this as the
    // time of the product checks.
    double checksMs = 0;
    // Milliseconds per file name, from its "Gerando arquivo" text to the next text or to
    // hidePanel. A name that appears twice keeps only its last time.
    std::map<QString, double> fileMs;

private:
    void closeCurrent()
    {
        // Texts between files leave m_current empty, so no time is recorded for them.
        if (!m_current.isEmpty())
            fileMs[m_current] = m_timer.nsecsElapsed() / 1e6;
        m_current.clear();
    }
    QElapsedTimer m_timer;
    QString m_current;
};

// Printed as it stands for --help or -h, and nothing else runs.
const char kUsage[] =
    "Uso: export_bench --scale N [--db PATH] [--out DIR] [--company N --from AAAA-MM-DD --to AAAA-MM-DD]"
    " [--repeat K]\n"
    "Mede a exportação dos seis arquivos num substituto de demonstração na escala N (criado uma vez, ou o de"
    " --db), com os arquivos no disco (--out, ao lado do substituto se omitido) e na memória, contra a leitura"
    " pura das mesmas consultas.\n";

struct Args
{
    bool help = false;
    int scale = 1;
    QString db;
    QString out;
    // A negative value means the option was not given; choosePeriod then picks the company with
    // the most billing rows.
    double company = -1;
    // from and to stay invalid unless both parse as ISO dates. If either is invalid, choosePeriod
    // replaces both.
    QDate from;
    QDate to;
    int repeat = 2;
};

// If --help or -h appears anywhere, the help flag is set and nothing else is checked. The other
// arguments are read in name/value pairs from index 1, and a name with no value after it throws. A
// number that does not parse becomes 0, which the positive-number check then rejects. When --db is
// not given, it defaults to export-bench-scale-N/host.db in the current folder. When --out is not
// given, the files go to an export-out folder beside the database.
Args parseArgs(const QStringList &args)
{
    Args a;
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        a.help = true;
        return a;
    }
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString &name = args[i];
        if (i + 1 == args.size())
            throw Error(QStringLiteral("%1 precisa de um valor").arg(name));
        const QString &value = args[i + 1];
        if (name == u"--scale")
            a.scale = value.toInt();
        else if (name == u"--out")
            a.out = args[i + 1];
        else if (name == u"--db")
            a.db = value;
        else if (name == u"--company")
            a.company = value.toDouble();
        else if (name == u"--from")
            a.from = QDate::fromString(value, Qt::ISODate);
        else if (name == u"--to")
            a.to = QDate::fromString(value, Qt::ISODate);
        else if (name == u"--repeat")
            a.repeat = value.toInt();
        else
            throw Error(QStringLiteral("unknown argument %1").arg(name));
    }
    if (a.scale < 1 || a.repeat < 1)
        throw Error(QStringLiteral("--scale and --repeat take a positive number"));
    if (a.scale > standin::InitOptions::kMaxScale)
        throw Error(QStringLiteral("--scale vai até %1").arg(standin::InitOptions::kMaxScale));
    if (a.db.isEmpty())
        a.db = QDir::current().filePath(QStringLiteral("export-bench-scale-%1/host.db").arg(a.scale));
    if (a.out.isEmpty())
        a.out = QFileInfo(a.db).absolutePath() + QStringLiteral("/export-out");
    return a;
}

// Binds the company and the period only when the SQL names :codigo_empresa, so plain queries run
// without parameters. It returns the first column of the first row, or a null QVariant when there
// are no rows.
QVariant scalar(const QString &sql, const Args &a)
{
    Query query;
    query.setSql(sql);
    if (sql.contains(QStringLiteral(":codigo_empresa"))) {
        query.bindFloat(QStringLiteral("codigo_empresa"), a.company);
        query.bindDate(QStringLiteral("data_ini"), a.from);
        query.bindDate(QStringLiteral("data_fim"), a.to);
    }
    query.open();
    return query.eof() ? QVariant() : query.value(0);
}

// The demo's busiest company and the month of its first invoice, unless given.
void choosePeriod(Args &a)
{
    // The company is the one with the most rows in the billing view.
    if (a.company < 0) {
        a.company = scalar(QStringLiteral("select codigo_empresa from vanto_ven.v_relacao_faturamento"
                                          " group by codigo_empresa order by count(*) desc"),
                           a)
                        .toDouble();
    }
    // The period is the calendar month of the company's earliest billing date. The first 10
    // characters of that value are read as an ISO date. For example, 2026-11-14 gives from
    // 2026-11-01, and to is 2026-12-01 minus one day, 2026-11-30.
    if (!a.from.isValid() || !a.to.isValid()) {
        Query query;
        query.setSql(QStringLiteral("select min(data_faturamento) from vanto_ven.v_relacao_faturamento"
                                    " where codigo_empresa = :e"));
        query.bindFloat(QStringLiteral("e"), a.company);
        query.open();
        const QDate first = QDate::fromString(query.value(0).toString().left(10), Qt::ISODate);
        a.from = QDate(first.year(), first.month(), 1);
        a.to = a.from.addMonths(1).addDays(-1);
    }
}

// Per-file fetch results keyed by the layout's file name, in the same keys as
// TimingProgress::fileMs so the two can be compared row by row.
struct FetchResult
{
    std::map<QString, double> ms;
    std::map<QString, qint64> rows;
};

// Runs each export file's source query with the same binds the export uses. It looks up the index
// of every column the file's layout reads, then walks every row and reads each of those columns.
// The time covers preparing, opening and walking the query. Nothing is formatted or written, which
// makes this the baseline that the export is compared against.
FetchResult fetchAll(const Args &a)
{
    FetchResult result;
    for (const ExportFile file : kAllExportFiles) {
        const RecordLayout &layout = exportLayout(file);
        QElapsedTimer timer;
        timer.start();
        Query query;
        query.setSql(ExportQueries::source(file));
        query.bindFloat(QStringLiteral("CODIGO_EMPRESA"), a.company);
        query.bindDate(QStringLiteral("DATA_INI"), a.from);
        query.bindDate(QStringLiteral("DATA_FIM"), a.to);
        query.open();
        std::vector<int> columns;
        for (const FieldSpec &field : layout.fields)
            columns.push_back(query.fieldIndex(field.column));
        qint64 rows = 0;
        // Counts the non-null values read. It never drops below zero, so the term added to rows is
        // always 0 and rows stays the plain row count.
        qint64 sink = 0;
        for (; !query.eof(); query.next()) {
            for (const int c : columns)
                sink += query.value(c).isNull() ? 0 : 1;
            ++rows;
        }
        result.ms[layout.fileName] = timer.nsecsElapsed() / 1e6;
        result.rows[layout.fileName] = rows + (sink < 0 ? 1 : 0);
    }
    return result;
}

// The total time of a run over all its files; the best round is chosen by this sum.
double sumOf(const std::map<QString, double> &ms)
{
    double total = 0;
    for (const auto &[name, value] : ms)
        total += value;
    return total;
}

// For example, 1,020,000 rows in 2,000 ms gives 1020000 / 2.0 = 510000 rows/s. When the time is 0,
// meaning the file was never timed, it prints "-".
QString perSecond(qint64 rows, double ms)
{
    return ms > 0 ? QString::number(qRound64(rows / (ms / 1000.0))) : QStringLiteral("-");
}

int run(const QStringList &argv)
{
    Args a = parseArgs(argv);
    if (a.help) {
        out << kUsage;
        return 0;
    }
    if (!QFileInfo::exists(a.db)) {
        QDir().mkpath(QFileInfo(a.db).absolutePath());
        out << "building the demo stand-in at scale " << a.scale << " in " << a.db << " ..." << Qt::endl;
        QElapsedTimer timer;
        timer.start();
        standin::createDatabase(a.db, {true, a.scale});
        out << "  built in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;
    } else {
        out << "reusing " << a.db << Qt::endl;
    }

    // The server kind is registered before the library scope and the connection, which read the
    // connection block that sits beside the database as PATH.conn.
    standin::registerServerKind();
    const LibraryScope library;
    QFile block(a.db + QStringLiteral(".conn"));
    if (!block.open(QIODevice::ReadOnly))
        throw FileError(block.errorString());
    Global_Library->setParams(ConnectionBlock::fromHostBytes(block.readAll().constData()));
    Global_Library->open();

    // This runs after the library is open, because the company and the period are looked up in the
    // database.
    choosePeriod(a);
    out << "company " << a.company << ", period " << a.from.toString(Qt::ISODate) << " to "
        << a.to.toString(Qt::ISODate) << Qt::endl;
    // These counts show the size of the load for the chosen period: billing item rows from the
    // billing view, and cattle items joined to their entry invoices by emission date.
    out << "billing item rows in the period: "
        << scalar(QStringLiteral("select count(*) from vanto_ven.v_relacao_faturamento nf where nf.codigo_empresa"
                                 " = :codigo_empresa and nf.data_faturamento between :data_ini and :data_fim"),
                  a)
               .toLongLong()
        << ", cattle item rows: "
        << scalar(QStringLiteral("select count(*) from vanto_pec.item_especie_nota ie, vanto_mat.nota_entrada ne"
                                 " where ie.sequencial_nota_entrada = ne.sequencial_nota_entrada"
                                 " and ne.codigo_empresa = :codigo_empresa"
                                 " and ne.data_emissao between :data_ini and :data_fim"),
                  a)
               .toLongLong()
        << Qt::endl;

    YesDialogs dialogs;
    // While scope lives, dialogs answers the export's confirmations and messages.
    ScopedDialogBackend scope(&dialogs);
    QDir().mkpath(a.out);
    // The memory copy of the export is written under /dev/shm, in a folder that QTemporaryDir
    // removes when run returns. Without a memory file system the benchmark stops here.
    QTemporaryDir memory(QStringLiteral("/dev/shm/agregar-bench-XXXXXX"));
    if (!memory.isValid())
        throw FileError(QStringLiteral("/dev/shm: no memory file system to compare with"));

    // Runs one whole export into folder with a fresh progress and engine, with every file group
    // enabled. The peak is reset just before the run and raised to the largest value seen;
    // exportPeak is shared by the disk and memory runs. best keeps the round with the smallest
    // total, and outcome keeps whatever the latest call returned.
    const auto exportInto = [&](const QString &folder, TimingProgress &best, double &peak, ExportOutcome &outcome,
                                int round) {
        resetPeakMemory();
        TimingProgress progress;
        ExportEngine engine(&progress);
        ExportInput input;
        input.codigoEmpresa = a.company;
        input.dataInicial = a.from;
        input.dataFinal = a.to;
        input.pasta = folder;
        input.grupos.fill(true);
        outcome = engine.run(input);
        peak = std::max(peak, peakMemoryMiB());
        if (round == 0 || sumOf(progress.fileMs) < sumOf(best.fileMs))
            best = progress;
    };

    // Its result is discarded. It runs before the first round so that the first timed round reads
    // the same warm pages as the later ones.
    fetchAll(a); // warms the page cache for both sides
    TimingProgress best;
    TimingProgress bestInMemory;
    FetchResult bestFetch;
    double exportPeak = 0;
    double fetchPeak = 0;
    ExportOutcome outcome;
    // Each round runs, in order, the disk export, the memory export and the bare fetch, and each
    // of the three keeps its own best round.
    for (int round = 0; round < a.repeat; ++round) {
        exportInto(a.out, best, exportPeak, outcome, round);
        exportInto(memory.path(), bestInMemory, exportPeak, outcome, round);

        resetPeakMemory();
        FetchResult fetch = fetchAll(a);
        fetchPeak = std::max(fetchPeak, peakMemoryMiB());
        if (round == 0 || sumOf(fetch.ms) < sumOf(bestFetch.ms))
            bestFetch = fetch;
    }
    // outcome comes from the memory export of the last round, so it is checked once, after all
    // rounds.
    if (outcome.ending != ExportOutcome::Ending::FilesWritten)
        throw Error(QStringLiteral("the export wrote no files; choose a period that passes the product checks"));

    out << Qt::endl << "file            records   export rows/s   fetch rows/s   export ms   fetch ms" << Qt::endl;
    for (const ExportFile file : kAllExportFiles) {
        const QString name = exportLayout(file).fileName;
        qint64 records = 0;
        // The record count comes from the engine's report for the file with the same name; it
        // stays 0 when the report does not list that file.
        for (const FileReport &r : outcome.files) {
            if (r.fileName == name)
                records = r.records;
        }
        // operator[] inserts 0 for a file that was never timed, which perSecond then prints as
        // "-".
        const double ems = best.fileMs[name];
        const double fms = bestFetch.ms[name];
        out << qSetFieldWidth(14) << Qt::left << name << qSetFieldWidth(10) << Qt::right << records
            << qSetFieldWidth(16) << perSecond(records, ems) << qSetFieldWidth(15)
            << perSecond(bestFetch.rows[name], fms) << qSetFieldWidth(12) << QString::number(ems, 'f', 0)
            << qSetFieldWidth(11) << QString::number(fms, 'f', 0) << qSetFieldWidth(0) << Qt::endl;
    }
    // The totals come from the best round of each kind, so the three totals may come from
    // different rounds.
    const double exportMs = sumOf(best.fileMs);
    const double inMemoryMs = sumOf(bestInMemory.fileMs);
    const double fetchMs = sumOf(bestFetch.ms);
    // The in-memory ratio leaves out the flush to disk. The durable ratio is printed last, after
    // the product-check time, which is not part of either total.
    out << Qt::endl
        << "product checks before the files: " << QString::number(best.checksMs, 'f', 0) << " ms" << Qt::endl
        << "six files: export " << QString::number(exportMs, 'f', 0) << " ms durable on disk (" << a.out << "), "
        << QString::number(inMemoryMs, 'f', 0) << " ms in memory; fetch " << QString::number(fetchMs, 'f', 0)
        << " ms (best of " << a.repeat << ")" << Qt::endl
        << "peak memory: export " << QString::number(exportPeak, 'f', 1) << " MiB, fetch "
        << QString::number(fetchPeak, 'f', 1) << " MiB" << Qt::endl
        << "ratio export/fetch without the flush (files in memory): " << QString::number(inMemoryMs / fetchMs, 'f', 3)
        << Qt::endl
        << "ratio export/fetch: " << QString::number(exportMs / fetchMs, 'f', 3) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // run throws for bad arguments and for failures; any std::exception is printed on stderr with
    // the program's name and gives exit code 1.
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception &error) {
        QTextStream(stderr) << "export_bench: " << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
}
