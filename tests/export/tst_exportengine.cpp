/*
 * Drives the export engine end to end against a database fixture and a temporary folder, checking
 * dialogs, progress-panel events, outcomes and the exact bytes left on disk. Each test seeds rows
 * through the ExportData helpers, scripts the dialogs it expects on m_dialogs, runs an
 * ExportEngine that reports to the shared RecordedProgress, then compares the outcome, the
 * recorded events and a listing or snapshot of the output folder. init gives every test a fresh
 * temporary folder and dialog scope. cleanup asserts that the scripted dialogs were all consumed
 * and resets the shared state. Fault rows pass std::function columns that make odd folder entries,
 * hold files open or inject failures in the middle of a run.
 */
#include "ExportData.h"
#include "FolderFaults.h"
#include "KilledRun.h"
#include "export/ExportEngine.h"
#include "export/ExportFolder.h"
#include "export/ExportMessages.h"
#include "export/ExportProgress.h"
#include "session/Errors.h"
#include "session/Query.h"
#include "session/Rotinas7.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/StandinFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;
namespace Faults = agregar::test::FolderFaults;

namespace {

// Dialog and panel texts the engine must show word for word. The scripted dialogs and event lists
// compare whole strings, so any change in wording fails the tests.
const QString kConfirm = QStringLiteral("Deseja gerar os arquivos de exportação marcados?");
const QString kNenhum = QStringLiteral("Nenhum arquivo foi gerado!");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kValidando = QStringLiteral("Aguarde! Validando os produtos das Notas Fiscais no período...");
const QString kIniciando = QStringLiteral("Iniciando geração dos arquivos...");
// Lines are separated by carriage returns alone. The code-check tests cut this text after its last
// \r to build the longer question that lists codes that are no number.
const QString kSemCodigo = QStringLiteral(
    "Existem produtos sem o \"Código do AGREGAR\" informado!\r"
    "Para realizar a geração dos arquivos é necessário informar todos os códigos do AGREGAR nos produtos!\r\r"
    "Deseja configurar os produtos agora?");

// Panel text set as each file starts. Tests also match it in onText hooks, to fault a run at a
// chosen file.
QString gerando(const char *file)
{
    return QStringLiteral("Gerando arquivo \"%1\"...").arg(QLatin1String(file));
}

// Flattens every progress call into one ordered string list. A test can then check the panel's
// whole sequence, including where record counts fall against file texts, with a single comparison.
class RecordedProgress : public ExportProgress
{
public:
    void showPanel(const QString &text) override { events.append(QStringLiteral("show ") + text); }
    void setPanelText(const QString &text) override
    {
        events.append(text);
        // The text is recorded before the hook runs, so a fault injected at a file still leaves
        // that file's text as the last file event.
        if (onText)
            onText(text);
    }
    void hidePanel() override { events.append(QStringLiteral("hide")); }
    void recordsWritten(const QString &fileName, qint64 records) override
    {
        // Singular and plural are not distinguished, so one record is logged as "1 records".
        events.append(QStringLiteral("%1: %2 records").arg(fileName).arg(records));
    }
    QStringList events;
    std::function<void(const QString &)> onText; // a fault to inject at a panel text
};

// Builds an input for company 1 over March 2024 with all four groups checked unless given. As the
// tests' file lists show, index 0 yields EMPRESAS.TXT, 1 yields PRODFRIG.TXT, 2 yields the
// NOTASENT/NOTASEN1 pair and 3 yields the NOTASSAI/NOTASSA1 pair.
ExportInput monthInput(const QString &folder, std::array<bool, 4> groups = {true, true, true, true})
{
    ExportInput input;
    input.codigoEmpresa = 1;
    input.dataInicial = QDate(2024, 3, 1);
    input.dataFinal = QDate(2024, 3, 31);
    input.pasta = folder;
    input.grupos = groups;
    return input;
}

QStringList filesIn(const QString &folder)
{
    // Hidden and system entries are listed too, so dot-named temporaries, the lock file, fifos and
    // links all show up. Sorting by name makes the lists comparable with kSixFiles.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : filesIn(folder)) {
        files[name] = contents(folder + u'/' + name);
    }
    return files;
}

// A file's path as the run reports it: the folder as given, the system's separator, the name.
QString reported(const QString &folder, const char *name)
{
    // The folder keeps the form it was given in, which is forward slashes for QTemporaryDir paths,
    // while the joining separator is native.
    return folder + QDir::separator() + QLatin1String(name);
}

// Sorted by name, the same order that filesIn and a QMap's keys produce.
const QStringList kSixFiles{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT",
                            "NOTASSA1.TXT", "NOTASSAI.TXT", "PRODFRIG.TXT"};

// Reads the numbers stored under one key of vanto.clausula_in in ascending order, so comparisons
// do not depend on insertion order. The hand-off tests read key 2 and check that key 3 stays
// untouched.
QList<double> keyList(int chave)
{
    Query query;
    query.setSql(QStringLiteral("select numero from vanto.clausula_in where chave = :chave order by numero"));
    query.bindInt32(QStringLiteral("chave"), chave);
    query.open();
    QList<double> numbers;
    for (; !query.eof(); query.next())
        numbers.append(query.value(0).toDouble());
    return numbers;
}

// Read bits only: applying it takes every write bit off the earlier file.
constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Makes name something other than a regular file; target is a file elsewhere, for a link.
using MakeName = std::function<bool(const QString &name, const QString &target)>;
// Does something to the earlier file through viewer, a QFile of its name.
using HoldEarlier = std::function<bool(QFile &viewer)>;
// An export run; what it threw.
using Run = std::function<QString()>;
// Runs the run under a fault; what it threw.
using RerunFault = std::function<QString(const Run &run)>;

} // namespace

// Registering the std::function aliases lets them be test-data columns fetched with QFETCH.
Q_DECLARE_METATYPE(MakeName)
Q_DECLARE_METATYPE(HoldEarlier)
Q_DECLARE_METATYPE(RerunFault)

class TestExportEngine : public QObject
{
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    // Created in init around m_dialogs and released in cleanup, bounding the span in which the
    // scripted dialogs answer.
    std::unique_ptr<ScopedDialogBackend> m_scope;
    // Only tests that touch the database create it, through connectFixture; cleanup drops it.
    std::unique_ptr<StandinFixture> m_db;
    // Shared by every test, so cleanup empties its events and clears the fault hook; otherwise a
    // hook set by one row would fire in the next.
    RecordedProgress m_progress;
    // Recreated in init so each test writes to an empty folder. Replacing the pointer destroys the
    // previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;

    // Connects before seeding because D::base writes through the connection; tests add their own
    // rows after this call.
    void connectFixture()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        D::base();
    }

private Q_SLOTS:
    void init()
    {
        m_scope = std::make_unique<ScopedDialogBackend>(&m_dialogs);
        m_dir = std::make_unique<QTemporaryDir>();
        // The path exactly as QTemporaryDir gives it, with forward slashes.
        m_out = m_dir->path();
    }
    void cleanup()
    {
        // The dialog check is taken before any reset and asserted last. A failing QVERIFY2 returns
        // at once and would otherwise skip clearing the shared state.
        const QString problems = m_dialogs.verify();
        m_dialogs.clear();
        m_progress.events.clear();
        m_progress.onText = nullptr;
        m_scope.reset();
        m_db.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The rows show the engine's check order. "start after end" also lacks a folder and a group
    // yet gets the date warning, and "no folder" also lacks a group yet gets the folder warning. A
    // focus of -1 means no warning: the run reaches the confirmation, which the test declines.
    void inputChecks_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("anyGroup");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("focus");
        const QDate d1(2024, 3, 1), d31(2024, 3, 31);
        const int inicial = int(ExportControl::DataInicial);
        QTest::newRow("no dates") << QDate() << QDate() << "/tmp" << true << "Periodo não preenchido corretamente!"
                                  << inicial;
        QTest::newRow("no end date") << d1 << QDate() << "/tmp" << true << "Periodo não preenchido corretamente!"
                                     << inicial;
        QTest::newRow("no start date") << QDate() << d31 << "/tmp" << true << "Periodo não preenchido corretamente!"
                                       << inicial;
        QTest::newRow("start after end") << d31 << d1 << "" << false
                                         << "Data final não pode ser menor que a data inicial!" << inicial;
        QTest::newRow("no folder") << d1 << d31 << "" << false
                                   << "Diretório onde deve ser salvo o arquivo de exportação deve ser informado"
                                   << int(ExportControl::Pasta);
        // Empty warning text with focus None; for this row the test only requires that the warning
        // shown has some text.
        QTest::newRow("no group") << d1 << d31 << "/nowhere" << false << "" << int(ExportControl::None);
        // Equal dates pass; a folder that does not exist passes too: the confirmation comes.
        QTest::newRow("one day, folder missing") << d31 << d31 << "/nowhere" << true << "" << -1;
    }
    void inputChecks()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, folder);
        QFETCH(bool, anyGroup);
        QFETCH(QString, warning);
        QFETCH(int, focus);
        // Invalid row dates are skipped, leaving the input's date members as constructed.
        ExportInput input;
        if (from.isValid())
            input.dataInicial = from;
        if (to.isValid())
            input.dataFinal = to;
        input.pasta = folder;
        // Only the third group follows the row, so anyGroup false means no group is checked.
        input.grupos = {false, false, anyGroup, false};
        if (focus < 0)
            m_dialogs.expectConfirmation(kConfirm, false);
        else
            m_dialogs.expectWarning(warning);

        ExportEngine engine(&m_progress);
        const ExportOutcome outcome = engine.run(input);
        // Declining the confirmation ends the run as NotConfirmed. A refused input ends it as
        // InputRefused, with focus on the control named in the row.
        if (focus < 0) {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::NotConfirmed);
        } else {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::InputRefused);
            QCOMPARE(int(outcome.focus), focus);
            QVERIFY(!m_dialogs.shown().first().text.isEmpty());
        }
        // Neither a refusal nor a declined confirmation touches the progress panel.
        QCOMPARE(m_progress.events, QStringList{});
    }

    // A checked file without records is not written, and an earlier file of that name
    // leaves the folder with the run's set: it belongs to another run. A file of a group
    // not checked is no part of the set and stays.
    void emptyPeriodWritesNothing_data()
    {
        QTest::addColumn<bool>("salesChecked");
        QTest::newRow("sales checked") << true;
        QTest::newRow("sales not checked") << false;
    }
    // Only the base data is seeded, so every checked file has no records for the month.
    void emptyPeriodWritesNothing()
    {
        QFETCH(bool, salesChecked);
        connectFixture();
        // An earlier NOTASSAI.TXT is placed first, to see whether the run removes it or leaves it.
        QVERIFY(writeFile(m_out + QStringLiteral("/NOTASSAI.TXT"), "earlier run\r\n"));
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kNenhum);

        // The fourth flag, sales, follows the row; the other three groups are always checked.
        const ExportOutcome outcome =
            ExportEngine(&m_progress).run(monthInput(m_out, {true, true, true, salesChecked}));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::NoFiles);
        QCOMPARE(outcome.counter, 0);
        // Each checked file gets its panel text in group order, but no record count, since nothing
        // was written.
        QStringList panel{"show " + kValidando,    kIniciando,
                          gerando("EMPRESAS.TXT"), gerando("PRODFRIG.TXT"),
                          gerando("NOTASENT.TXT"), gerando("NOTASEN1.TXT")};
        if (salesChecked)
            panel << gerando("NOTASSAI.TXT") << gerando("NOTASSA1.TXT");
        QCOMPARE(m_progress.events, panel << "hide");
        if (salesChecked) {
            QCOMPARE(filesIn(m_out), QStringList{});
            // The removed name is reported as a full path with the native separator, built the
            // same way as reported().
            QCOMPARE(outcome.removedFiles, QStringList{reported(m_out, "NOTASSAI.TXT")});
        } else {
            // With sales unchecked, NOTASSAI.TXT is outside the run's set and keeps its bytes.
            QCOMPARE(filesIn(m_out), QStringList{"NOTASSAI.TXT"});
            QCOMPARE(contents(m_out + QStringLiteral("/NOTASSAI.TXT")), QByteArray("earlier run\r\n"));
            QCOMPARE(outcome.removedFiles, QStringList{});
        }
    }

    // Group 2 alone, items without producer invoices: only the item file is written.
    void onlyProducerItems()
    {
        connectFixture();
        // Purchase 1 with an empty producer-invoice list, so NOTASENT.TXT gets no record.
        D::purchase({.id = 1, .numero = "123456", .notasProdutor = {}});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out, {false, false, true, false}));
        QCOMPARE(outcome.counter, 1);
        QCOMPARE(outcome.files.size(), 1);
        QCOMPARE(filesIn(m_out), QStringList{"NOTASEN1.TXT"});
        // Expected bytes are one literal per fixed-width field, ending in CRLF. The purchase
        // number 123456 already fills its six places, so it appears unchanged.
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASEN1.TXT")),
                 QByteArray("123456"
                            "20240310"
                            "00012345678909"
                            "00000000003101"
                            "00010"
                            "000000004500.50"
                            "000000004500.50"
                            "000000000009.80"
                            "001"
                            "ISENTO        "
                            "20240312"
                            "R"
                            "1101"
                            "012.00\r\n"));
        QCOMPARE(outcome.files.first().records, 1);
        // The outcome's path uses the native separator, the same form reported() builds.
        QCOMPARE(outcome.files.first().path, reported(m_out, "NOTASEN1.TXT"));
    }

    void allGroupsWriteSixFiles()
    {
        connectFixture();
        // Two producer invoices and one GTA. In NOTASENT.TXT, 12 and 15 become 000012 and 000015,
        // and 4711 is padded on the right with spaces to six characters.
        D::purchase({.id = 1, .numero = "123456", .notasProdutor = {12, 15}, .gtas = {4711}, .tipoAbate = "B"});
        // Sale number 88123 appears in NOTASSAI.TXT as 088123, zero-padded on the left to six
        // digits.
        D::sale({.item = 1, .numero = "88123"});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::FilesWritten);
        QCOMPARE(outcome.counter, 6);
        QCOMPARE(filesIn(m_out),
                 (QStringList{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT", "NOTASSA1.TXT", "NOTASSAI.TXT",
                              "PRODFRIG.TXT"}));
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASENT.TXT")),
                 QByteArray("123456"
                            "20240310"
                            "00012345678909"
                            "R"
                            "000000010000.00"
                            "4711  "
                            "000012"
                            "000015"
                            "N"
                            "B"
                            "ISENTO        \r\n"));
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASSAI.TXT")),
                 QByteArray("088123"
                            "20240310"
                            "11222333000181"
                            "000000001000.00"
                            "000000000120.00"
                            "000000000000.00"
                            "S"
                            "00000961234567"
                            "5101\r\n"));
        QCOMPARE(contents(m_out + QStringLiteral("/PRODFRIG.TXT")),
                 QByteArray("00000000003101"
                            "BOI GORDO                               "
                            "101           \r\n"
                            "00000000004001"
                            "PICANHA                                 "
                            "101           \r\n"));
        // Only the length of the companies file is pinned: 216 bytes, which fits two records of
        // 108 bytes each, line endings included.
        QCOMPARE(contents(m_out + QStringLiteral("/EMPRESAS.TXT")).size(), 2 * 108);
        // Each file's count follows its panel text.
        QCOMPARE(m_progress.events,
                 (QStringList{"show " + kValidando, kIniciando, gerando("EMPRESAS.TXT"), "EMPRESAS.TXT: 2 records",
                              gerando("PRODFRIG.TXT"), "PRODFRIG.TXT: 2 records", gerando("NOTASENT.TXT"),
                              "NOTASENT.TXT: 1 records", gerando("NOTASEN1.TXT"), "NOTASEN1.TXT: 1 records",
                              gerando("NOTASSAI.TXT"), "NOTASSAI.TXT: 1 records", gerando("NOTASSA1.TXT"),
                              "NOTASSA1.TXT: 1 records", "hide"}));
    }

    // The checks run first; the folder is opened before any file's query; no end message.
    void missingFolderFailsBeforeAnyFile()
    {
        connectFixture();
        D::sale({.item = 1, .numero = "2001"});
        m_dialogs.expectConfirmation(kConfirm, true);

        // The output path names a subfolder that does not exist; only groups 1 and 3 are checked.
        ExportInput input = monthInput(m_out + QStringLiteral("/nao-existe"), {false, true, false, true});
        // The run throws FileError instead of returning an outcome, so no closing dialog is
        // scripted. An unused script entry would fail in cleanup.
        QVERIFY_THROWS_EXCEPTION(FileError, ExportEngine(&m_progress).run(input));
        // No file panel text appears: the folder fails right after the start text, and the panel
        // is still hidden.
        QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, kIniciando, "hide"}));
        QCOMPARE(filesIn(m_out), QStringList{});
    }

    // A name of the set that is no regular file is never written through or replaced:
    // the run stops before any file, naming it, and the folder is as it was.
    void nonRegularNameStopsTheRun_data()
    {
        // Each row pairs a way of making NOTASSAI.TXT something other than a regular file with the
        // phrase the engine's message uses for it. Link and fifo rows are added only where the
        // platform supports them; the folder row runs everywhere.
        QTest::addColumn<MakeName>("make");
        QTest::addColumn<QString>("says");
        if (Faults::hasLinksAndFifos()) {
            QTest::newRow("symbolic link") << MakeName([](const QString &name, const QString &target) {
                return Faults::makeSymbolicLink(target, name);
            }) << "é um link simbólico";
            QTest::newRow("dangling link") << MakeName([](const QString &name, const QString &target) {
                // The link points at a missing file beside the target, so it dangles.
                return Faults::makeSymbolicLink(QFileInfo(target).absolutePath() + QStringLiteral("/missing.txt"),
                                                name);
            }) << "é um link simbólico";
        }
        QTest::newRow("folder") << MakeName([](const QString &name, const QString &) { return QDir().mkdir(name); })
                                << "é uma pasta";
        if (Faults::hasLinksAndFifos())
            QTest::newRow("fifo") << MakeName([](const QString &name, const QString &) {
                return Faults::makeFifo(name);
            }) << "é um arquivo especial";
    }
    void nonRegularNameStopsTheRun()
    {
        QFETCH(MakeName, make);
        QFETCH(QString, says);
        connectFixture();
        D::sale({.item = 1, .numero = "2001"});
        // The link target lives in a separate temporary folder, so anything written through a link
        // would show up outside m_out.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target.txt"));
        QVERIFY(writeFile(target, "not for the export\n"));
        // NOTASSAI.TXT is fifth in write order, so a run that wrote files one by one would already
        // have replaced EMPRESAS.TXT before reaching it.
        const QString name = m_out + QStringLiteral("/NOTASSAI.TXT");
        QVERIFY(make(name, target));
        // A regular earlier EMPRESAS.TXT checks that not even the first file of the set is
        // replaced.
        QVERIFY(writeFile(m_out + QStringLiteral("/EMPRESAS.TXT"), "earlier run\r\n"));
        m_dialogs.expectConfirmation(kConfirm, true);

        QString message;
        try {
            ExportEngine(&m_progress).run(monthInput(m_out));
        } catch (const FileError &error) {
            message = error.message();
        }
        // The expected message is the path with native separators, followed by the row's phrase.
        QCOMPARE(message,
                 QStringLiteral("%1 %2; a exportação só substitui arquivos comuns e não gravou nada.")
                     .arg(QDir::toNativeSeparators(name), says));
        QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, kIniciando, "hide"}));
        // The non-regular entry stays in the listing, untouched.
        QCOMPARE(filesIn(m_out), (QStringList{"EMPRESAS.TXT", "NOTASSAI.TXT"}));
        QCOMPARE(contents(m_out + QStringLiteral("/EMPRESAS.TXT")), QByteArray("earlier run\r\n"));
        // The target's bytes and its folder's listing both unchanged show that nothing was written
        // through a link.
        QCOMPARE(contents(target), QByteArray("not for the export\n"));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"target.txt"});
    }

    // A name of the set open elsewhere without sharing its removal, or read-only:
    // Windows will not replace it, so the run stops before any file, naming it, the
    // folder as it was. Elsewhere the run replaces it.
    void nameInUseOrReadOnly_data()
    {
        QTest::addColumn<HoldEarlier>("hold");
        QTest::addColumn<QString>("refusal"); // %1 the file's path; empty where the run replaces it
        // On Windows both rows expect a refusal message. Elsewhere the refusal is empty and the
        // run is expected to succeed.
        const bool refused = Faults::hasWindowsFileRules();
        // Qt opens a file sharing its reading and writing, not its removal.
        QTest::newRow("open for reading") << HoldEarlier([](QFile &viewer) { return viewer.open(QIODevice::ReadOnly); })
                                          << (refused ? Faults::inUseElsewhere() : QString());
        // The refusal template keeps %1 for the file's path, filled in after the run.
        QTest::newRow("read-only") << HoldEarlier([](QFile &viewer) { return viewer.setPermissions(kReadOnly); })
                                   << (refused ? QStringLiteral(
                                           "%1 é somente leitura; a exportação não o substitui e não gravou nada.")
                                               : QString());
    }
    void nameInUseOrReadOnly()
    {
        QFETCH(HoldEarlier, hold);
        QFETCH(QString, refusal);
        connectFixture();
        D::sale({.item = 1, .numero = "2001"});
        const QString name = m_out + QStringLiteral("/NOTASSAI.TXT");
        // The earlier file is written before hold runs, because both rows act on an existing file.
        QVERIFY(writeFile(name, "earlier run\r\n"));
        QFile viewer(name);
        QVERIFY(hold(viewer));
        m_dialogs.expectConfirmation(kConfirm, true);
        // The success dialog is scripted only where the run replaces the file.
        if (refusal.isEmpty())
            m_dialogs.expectInformation(kSucesso);

        QString message;
        try {
            ExportEngine(&m_progress).run(monthInput(m_out, {false, false, false, true}));
        } catch (const FileError &error) {
            message = error.message();
        }
        viewer.close();
        // Write bits are given back after the run so the folder can be cleaned up. The read bits
        // stay, so contents() can still read the file.
        QVERIFY(QFile::setPermissions(name, kReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser));
        if (refusal.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(filesIn(m_out), (QStringList{"NOTASSA1.TXT", "NOTASSAI.TXT"}));
            // The replaced file starts with sale number 2001 padded to 002001.
            QVERIFY(contents(name).startsWith("002001"));
        } else {
            QCOMPARE(message, refusal.arg(QDir::toNativeSeparators(name)));
            QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, kIniciando, "hide"}));
            // Only sales were checked, so a refused run leaves just the earlier NOTASSAI.TXT and
            // no NOTASSA1.TXT.
            QCOMPARE(filesIn(m_out), QStringList{"NOTASSAI.TXT"});
            QCOMPARE(contents(name), QByteArray("earlier run\r\n"));
        }
    }

    // A rerun that fails at any point leaves the earlier run's set byte for byte, with
    // no temporary file and no lock file behind.
    void failedRerunKeepsTheEarlierSet_data()
    {
        // numero feeds the rerun's second purchase. "12X" makes the database refuse while sorting
        // purchases, and 1002 lets the rerun reach the later files.
        QTest::addColumn<QString>("numero"); // the rerun's second purchase
        QTest::addColumn<RerunFault>("fault");
        QTest::addColumn<QString>("message"); // a pattern; %1 stands for the folder and a separator
        // Rows without an outside fault run the engine as is.
        const RerunFault none = [](const Run &run) { return run(); };
        // The database sorts before the first row: its refusal names the file.
        QTest::newRow("a value that is no number") << "12X" << none << "^NOTASENT\\.TXT: ORA-01722: invalid number$";
        if (hasFileSizeLimit()) {
            // Added only where a file size limit can be set for the process. The test expects the
            // message to end with the system's text for EFBIG.
            QTest::newRow("file system full") << "1002" << RerunFault([](const Run &run) {
                // The sales files would take some 11 and 14 KB; writes past 8 KB fail as on
                // a full disk, at the first of them.
                const FileSizeLimit limit(8 * 1024);
                // The limit object lives until this lambda returns, so only the rerun runs under
                // it.
                return run();
            }) << "^%1NOTASSAI\\.TXT: " + QRegularExpression::escape(qt_error_string(EFBIG)) + u'$';
        }
        // The view is dropped from the panel hook as NOTASSAI.TXT's text appears, after the four
        // earlier files have been generated.
        QTest::newRow("database error") << "1002" << RerunFault([this](const Run &run) {
            m_progress.onText = [this](const QString &text) {
                if (text == gerando("NOTASSAI.TXT"))
                    m_db->exec(QStringLiteral("drop table vanto_ven.v_relacao_faturamento"));
            };
            return run();
        }) << "^NOTASSAI\\.TXT: no such table: vanto_ven\\.v_relacao_faturamento$";
        // Windows keeps the file from being removed: tst_records checks that.
        if (!Faults::hasWindowsFileRules()) {
            // At NOTASSA1.TXT's text, five temporaries are expected, one for each file generated
            // before it: EMPRESAS, PRODFRIG, NOTASENT, NOTASEN1 and NOTASSAI.
            QTest::newRow("temporary file removed under the run") << "1002" << RerunFault([this](const Run &run) {
                m_progress.onText = [this](const QString &text) {
                    // Which file's temporary goes is the luck of its random name.
                    if (text != gerando("NOTASSA1.TXT"))
                        return;
                    const QStringList temporaries =
                        QDir(m_out).entryList({".agregar-*.tmp"}, QDir::Files | QDir::Hidden);
                    QCOMPARE(temporaries.size(), 5);
                    // The first temporary by name is removed, so the error pattern accepts any
                    // file name ending in .TXT.
                    QVERIFY(QFile::remove(m_out + u'/' + temporaries.first()));
                };
                return run();
            }) << "^%1\\w+\\.TXT: seu arquivo temporário \\.agregar-\\w{6}\\.tmp foi removido ou substituído durante a exportação$";
        }
    }
    void failedRerunKeepsTheEarlierSet()
    {
        QFETCH(QString, numero);
        QFETCH(RerunFault, fault);
        QFETCH(QString, message);
        connectFixture();
        // The first run writes all six files from one purchase and one sale. Its bytes are the set
        // that a failed rerun must leave.
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        QCOMPARE(ExportEngine(&m_progress).run(monthInput(m_out)).counter, 6);
        const QMap<QString, QByteArray> earlierSet = snapshot(m_out);
        QCOMPARE(earlierSet.keys(), kSixFiles);

        // The rerun's set differs in every group but the products.
        D::customer(2, QStringLiteral("22333444000155"), QStringLiteral("RS"));
        D::purchase({.id = 2, .numero = numero});
        // 119 more sales to customer 2, numbered 2002 to 2120, make the sales files large enough
        // to cross the 8 KB limit.
        for (int item = 2; item <= 120; ++item)
            D::sale({.item = item, .numero = QString::number(2000 + item), .cliente = 2});
        m_dialogs.expectConfirmation(kConfirm, true);

        // Any Error is caught inside the run, so the fault wrapper's scope, such as the size
        // limit, ends before the checks.
        const QString thrown = fault([this] {
            try {
                ExportEngine(&m_progress).run(monthInput(m_out));
            } catch (const Error &error) {
                return error.message();
            }
            return QStringLiteral("(nothing thrown)");
        });
        // %1 in a row's pattern becomes the escaped native folder path plus separator. Rows whose
        // message starts with a bare file name have no %1.
        const QRegularExpression pattern(QString(message).replace(
            QStringLiteral("%1"), QRegularExpression::escape(QDir::toNativeSeparators(m_out + u'/'))));
        QVERIFY2(pattern.match(thrown).hasMatch(), qPrintable(thrown));
        // Snapshot equality compares names and bytes, so a leftover temporary or lock file would
        // also fail here.
        QCOMPARE(snapshot(m_out), earlierSet);
        // The panel is hidden even when the run throws.
        QCOMPARE(m_progress.events.last(), QStringLiteral("hide"));
    }

    // One run per folder: a second run stops before any file, naming the folder and the
    // run that holds it.
    void folderInUseStopsTheRun()
    {
        connectFixture();
        D::sale({.item = 1, .numero = "2001"});
        m_dialogs.expectConfirmation(kConfirm, true);
        // otherRun holds the folder for the whole test from this same process, so the message is
        // expected to carry this process's id.
        ExportFolder otherRun(m_out);

        QString message;
        try {
            ExportEngine(&m_progress).run(monthInput(m_out));
        } catch (const FileError &error) {
            message = error.message();
        }
        // Only the start is pinned; the message goes on after "em" with text the test does not
        // fix.
        QVERIFY2(message.startsWith(QStringLiteral("A pasta %1 está em uso por outra exportação (processo %2 em ")
                                        .arg(QDir::toNativeSeparators(m_out))
                                        .arg(QCoreApplication::applicationPid())),
                 qPrintable(message));
        QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, kIniciando, "hide"}));
        // While otherRun lives, its lock file is the folder's only entry; the refused run wrote
        // nothing.
        QCOMPARE(filesIn(m_out), QStringList{".agregar.lock"});
    }

    // A run killed between the moves of its commit, having moved in only EMPRESAS.TXT:
    // the next run completes them when it takes the folder and says so, then writes its
    // own files. Checked here is only the companies' group, so the five other files are
    // the killed run's.
    void killedRunCompletedByTheNextRun_data()
    {
        QTest::addColumn<QStringList>("killedRun"); // its files; -NAME: left out
        QTest::addColumn<QString>("said");
        // Every row's message starts with this sentence. Rows with files add the whole-set list,
        // and rows with left-out names add the removal list, using "foi removido" for a single
        // name.
        const QString completed = QStringLiteral(
            "A exportação anterior na pasta %1 foi interrompida no meio da troca dos arquivos. A troca foi "
            "completada agora");
        QTest::newRow("six files") << QStringList{"EMPRESAS.TXT", "PRODFRIG.TXT", "NOTASENT.TXT",
                                                  "NOTASEN1.TXT", "NOTASSAI.TXT", "NOTASSA1.TXT"}
                                   << completed
                + QStringLiteral(": a pasta tem o conjunto inteiro daquela exportação (EMPRESAS.TXT, PRODFRIG.TXT, "
                                 "NOTASENT.TXT, NOTASEN1.TXT, NOTASSAI.TXT, NOTASSA1.TXT).");
        QTest::newRow("no sales") << QStringList{"EMPRESAS.TXT", "PRODFRIG.TXT",  "NOTASENT.TXT",
                                                 "NOTASEN1.TXT", "-NOTASSAI.TXT", "-NOTASSA1.TXT"}
                                  << completed
                + QStringLiteral(": a pasta tem o conjunto inteiro daquela exportação (EMPRESAS.TXT, PRODFRIG.TXT, "
                                 "NOTASENT.TXT, NOTASEN1.TXT). Sem registros naquela exportação, foram removidos: "
                                 "NOTASSAI.TXT, NOTASSA1.TXT.");
        QTest::newRow("one file left out") << QStringList{"EMPRESAS.TXT",  "PRODFRIG.TXT", "NOTASENT.TXT",
                                                          "-NOTASEN1.TXT", "NOTASSAI.TXT", "NOTASSA1.TXT"}
                                           << completed
                + QStringLiteral(": a pasta tem o conjunto inteiro daquela exportação (EMPRESAS.TXT, PRODFRIG.TXT, "
                                 "NOTASENT.TXT, NOTASSAI.TXT, NOTASSA1.TXT). Sem registros naquela exportação, foi "
                                 "removido: NOTASEN1.TXT.");
        // Its first step removed EMPRESAS.TXT; this run writes it anew.
        QTest::newRow("no records at all") << QStringList{"-EMPRESAS.TXT", "-PRODFRIG.TXT", "-NOTASENT.TXT",
                                                          "-NOTASEN1.TXT", "-NOTASSAI.TXT", "-NOTASSA1.TXT"}
                                           << completed
                + QStringLiteral(". Sem registros naquela exportação, foram removidos: PRODFRIG.TXT, NOTASENT.TXT, "
                                 "NOTASEN1.TXT, NOTASSAI.TXT, NOTASSA1.TXT.");
    }
    void killedRunCompletedByTheNextRun()
    {
        QFETCH(QStringList, killedRun);
        QFETCH(QString, said);
        connectFixture();
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        // A full first run gives the earlier set that the killed run was replacing.
        QCOMPARE(ExportEngine(&m_progress).run(monthInput(m_out)).counter, 6);
        const QMap<QString, QByteArray> earlier = snapshot(m_out);
        // killRunAfter stops a run in this folder after its first step; a non-empty return means
        // setting that up failed.
        const QString problem = killRunAfter(m_out, 1, killedRun);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Its first step done: EMPRESAS.TXT moved in, or removed.
        if (killedRun.first().startsWith(u'-'))
            QVERIFY(!QFile::exists(m_out + QStringLiteral("/EMPRESAS.TXT")));
        else
            QCOMPARE(contents(m_out + QStringLiteral("/EMPRESAS.TXT")), newContents(QStringLiteral("EMPRESAS.TXT")));
        // PRODFRIG.TXT still holds the earlier bytes, which shows the kill came before its move.
        QCOMPARE(contents(m_out + QStringLiteral("/PRODFRIG.TXT")), earlier.value(QStringLiteral("PRODFRIG.TXT")));

        // Three dialogs are expected in order: the confirmation, the completion notice naming the
        // folder, then success.
        m_dialogs.expectConfirmation(kConfirm, true)
            .expectInformation(said.arg(QDir::toNativeSeparators(m_out)))
            .expectInformation(kSucesso);
        // Only the companies group is checked, so one file is written.
        QCOMPARE(ExportEngine(&m_progress).run(monthInput(m_out, {true, false, false, false})).counter, 1);
        QMap<QString, QByteArray> expected;
        // Every file the killed run had is expected with its new contents, and its left-out names
        // are expected to be absent.
        for (const QString &name : killedRun) {
            if (!name.startsWith(u'-'))
                expected[name] = newContents(name);
        }
        // This run rewrites EMPRESAS.TXT from unchanged data, so it equals the first run's bytes
        // rather than the killed run's.
        expected[QStringLiteral("EMPRESAS.TXT")] = earlier.value(QStringLiteral("EMPRESAS.TXT"));
        QCOMPARE(snapshot(m_out), expected);
    }

    // Only the raw-material message, naming the first material; the code check never runs.
    void rawMaterialWithoutProduct()
    {
        connectFixture();
        // Both species have a null product, which makes them raw materials without a product.
        D::species(6, 3201, QStringLiteral("BOI MAGRO"), QVariant(), QVariant());
        D::species(7, 3202, QStringLiteral("VACA MAGRA"), QVariant(), QVariant());
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        // Species are listed as 7 then 6, so the message may name either; the check below allows
        // both.
        D::purchase({.id = 1, .numero = "1001", .especies = {7, 6}});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        m_dialogs.expectConfirmation(kConfirm, true).expectWarning();

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::RawMaterialStop);
        QCOMPARE(outcome.rawMaterials.size(), 2);
        const CheckedProduct &first = outcome.rawMaterials.first();
        // The expected text is built from the outcome's first entry and must match exactly,
        // including the no-break space and the closing quote.
        QCOMPARE(m_dialogs.shown().last().text,
                 QStringLiteral("Material %1 - %2 não habilitado para\u00A0faturamento!\"")
                     .arg(first.codigoProduto, first.descricaoProduto));
        QVERIFY(first.codigoProduto == u"3201" || first.codigoProduto == u"3202");
        // Only the validation text shows: the run stops before generation starts, and no code
        // check dialog appears.
        QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, "hide"}));
        QCOMPARE(filesIn(m_out), QStringList{});
    }

    void codesMissing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void codesMissing()
    {
        QFETCH(bool, yes);
        connectFixture();
        D::species(6, 3201, QStringLiteral("BOI MAGRO"), 61, QVariant()); // product 61 without code
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), QVariant());
        D::purchase({.id = 1, .numero = "1001", .especies = {6, 1}});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2001", .produto = 6});
        D::sale({.item = 3, .numero = "2002", .produto = 6});
        // Product 1 and species 1 come from the base data and are expected to carry a code. That
        // leaves three products without one: 5, 6 and 61, with product 6 counted once for its two
        // items.
        D::sale({.item = 4, .numero = "2003", .produto = 1});
        // Key list 2 holds the ids of an earlier hand-off; key 3 belongs to someone else.
        for (const auto &[chave, numero] : {std::pair{2, 999}, std::pair{2, 5}, std::pair{3, 7}})
            InsereClausulaIn(chave, double(numero));

        QList<double> keysDuringHandOff;
        HandOffRequest request;
        int handOffs = 0;
        ExportEngine engine(&m_progress);
        // The callback copies the request and reads key list 2 at that moment, which shows the
        // list is written before the hand-off runs.
        engine.setHandOff([&](const HandOffRequest &r) {
            ++handOffs;
            request = r;
            keysDuringHandOff = keyList(2);
        });
        m_dialogs.expectConfirmation(kConfirm, true)
            .expectConfirmation(kSemCodigo, yes)
            .expectInformation(yes ? QStringLiteral("Para gerar os arquivos, acione novamente o botão \"Exportar\"!")
                                   : kNenhum);

        const ExportOutcome outcome = engine.run(monthInput(m_out));
        QCOMPARE(outcome.productsWithoutCode.size(), 3);
        QCOMPARE(filesIn(m_out), QStringList{});
        // Key 3 keeps its 7 in both rows; only key 2 is the run's.
        QCOMPARE(keyList(3), QList<double>{7});
        if (yes) {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::HandedOff);
            // A hand-off reports counter -1, while declining reports 0.
            QCOMPARE(outcome.counter, -1);
            QCOMPARE(handOffs, 1);
            // Key list 2 is replaced, not extended: the seeded 999 and 5 give way to exactly 5, 6
            // and 61.
            QCOMPARE(keysDuringHandOff, (QList<double>{5, 6, 61}));
            QCOMPARE(keyList(2), (QList<double>{5, 6, 61}));
            QCOMPARE(request.codigoEmpresa, 1.0);
            QCOMPARE(request.dataInicial, QDate(2024, 3, 1));
            QCOMPARE(request.dataFinal, QDate(2024, 3, 31));
            // A hand-off shows "Aguarde..." between validation and hide.
            QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, "Aguarde...", "hide"}));
        } else {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::CodesMissing);
            QCOMPARE(outcome.counter, 0);
            QCOMPARE(handOffs, 0);
            // Declining leaves key list 2 as seeded.
            QCOMPARE(keyList(2), (QList<double>{5, 999}));
            QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, "hide"}));
        }
    }

    // A code the file cannot carry, as another program of the host leaves it in the
    // code table: the product is listed and handed off as one without code, and the
    // folder keeps the earlier run's files. A code that is no number is named.
    void unusableCodes_data()
    {
        QTest::addColumn<QString>("spoil"); // statements on vanto_ven
        // For each spoil, the product codes expected among those without code, sorted, and the
        // numbers expected in key list 2.
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QList<double>>("keys");
        QTest::addColumn<QString>("question");
        const QString code2 =
            QStringLiteral("update produto_agregar set codigo_agregar = %1 where id_produto_agregar = 2");
        const QStringList musculo{"4005"};
        const QList<double> five{5};
        QTest::newRow("code row deleted")
            << "delete from produto_agregar where id_produto_agregar = 2" << musculo << five << kSemCodigo;
        QTest::newRow("null code") << code2.arg("null") << musculo << five << kSemCodigo;
        QTest::newRow("negative") << code2.arg("-5") << musculo << five << kSemCodigo;
        QTest::newRow("zero") << code2.arg("0") << musculo << five << kSemCodigo;
        QTest::newRow("fractional") << code2.arg("102.5") << musculo << five << kSemCodigo;
        // Fifteen digits. widestCodePasses shows that fourteen still fit.
        QTest::newRow("wider than the field") << code2.arg("123456789012345") << musculo << five << kSemCodigo;
        // Only a code that is no number changes the question: the standard text loses its last
        // line, and the code is quoted beside its product.
        QTest::newRow("no number") << code2.arg("'12A'") << musculo << five
                                   << kSemCodigo.left(kSemCodigo.lastIndexOf(u'\r') + 1)
                + QStringLiteral("O \"Código do AGREGAR\" destes produtos não é um número:\r"
                                 "4005 - MÚSCULO: \"12A\"\r\rDeseja configurar os produtos agora?");
        // Row 3 backs species 3102, whose product 62 goes into the key list.
        QTest::newRow("raw material's code negative")
            << "update produto_agregar set codigo_agregar = -5 where id_produto_agregar = 3" << QStringList{"3102"}
            << QList<double>{62} << kSemCodigo;
        QTest::newRow("two products") << code2.arg("0") + ";delete from produto_agregar where id_produto_agregar = 3"
                                      << QStringList{"3102", "4005"} << QList<double>{5, 62} << kSemCodigo;
        // The export writes an item of a cancelled electronic record when the invoice
        // is valid: its product is examined too.
        QTest::newRow("item of a cancelled electronic record")
            << "delete from produto_agregar where id_produto_agregar = 4;"
               "update v_relacao_faturamento set situacao_nota = 'C' where id_item_nota = 3"
            << QStringList{"4006"} << QList<double>{6} << kSemCodigo;
        // With the electronic record's state null, item 3's product is still examined.
        QTest::newRow("item without electronic record")
            << "delete from produto_agregar where id_produto_agregar = 4;"
               "update v_relacao_faturamento set situacao_nota = null where id_item_nota = 3"
            << QStringList{"4006"} << QList<double>{6} << kSemCodigo;
    }
    void unusableCodes()
    {
        QFETCH(QString, spoil);
        QFETCH(QStringList, listed);
        QFETCH(QList<double>, keys);
        QFETCH(QString, question);
        connectFixture();
        // Codes 102, 103 and 104 for ids 2, 3 and 4. Product 5 uses id 2, product 6 uses id 4, and
        // species 3102 with product 62 uses id 3.
        for (const int id : {2, 3, 4})
            D::insert(QStringLiteral("vanto_ven.produto_agregar"),
                      {{"id_produto_agregar", id}, {"codigo_agregar", 100 + id}});
        D::species(2, 3102, QStringLiteral("VACA GORDA"), 62, 3);
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), 2);
        D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), 4);
        D::purchase({.id = 1, .numero = "1001", .especies = {1, 2}});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2001", .produto = 1});
        D::sale({.item = 3, .numero = "2002", .produto = 6});
        // Six earlier files, to check that a hand-off leaves the folder byte for byte.
        for (const QString &name : kSixFiles)
            QVERIFY(writeFile(m_out + u'/' + name, "earlier run\r\n"));
        const QMap<QString, QByteArray> earlier = snapshot(m_out);
        // The spoil runs after seeding, so the rows it changes exist.
        m_db->execAsAnotherProgram(QStringLiteral("vanto_ven"), spoil);

        HandOffRequest request;
        ExportEngine engine(&m_progress);
        engine.setHandOff([&](const HandOffRequest &r) { request = r; });
        m_dialogs.expectConfirmation(kConfirm, true)
            .expectConfirmation(question, true)
            .expectInformation(QStringLiteral("Para gerar os arquivos, acione novamente o botão \"Exportar\"!"));

        const ExportOutcome outcome = engine.run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::HandedOff);
        QStringList codes;
        for (const CheckedProduct &p : outcome.productsWithoutCode)
            codes.append(p.codigoProduto);
        codes.sort();
        QCOMPARE(codes, listed);
        QCOMPARE(keyList(2), keys);
        // The request names key 2, the same key whose list the test reads.
        QCOMPARE(request.chave, 2);
        QCOMPARE(snapshot(m_out), earlier);
    }

    // The question names ten products whose code is no number, and counts the rest.
    void questionNamesTenCodesThatAreNoNumber_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<QString>("after"); // after the tenth line
        QTest::newRow("ten") << 10 << "";
        // Singular for one extra product, plural for more.
        QTest::newRow("eleven") << 11 << "... e mais 1 produto\r";
        QTest::newRow("twelve") << 12 << "... e mais 2 produtos\r";
    }
    void questionNamesTenCodesThatAreNoNumber()
    {
        QFETCH(int, products);
        QFETCH(QString, after);
        QStringList lines;
        // Products 4001 upward, named CORTE n, with bad code 1nA.
        for (int i = 1; i <= products; ++i)
            lines.append(ExportMessages::codigoNaoNumerico(QString::number(4000 + i), QStringLiteral("CORTE %1").arg(i),
                                                           QStringLiteral("1%2A").arg(i)));
        QString named;
        for (int i = 1; i <= 10; ++i)
            named += QStringLiteral("%1 - CORTE %2: \"1%2A\"\r").arg(4000 + i).arg(i);
        // Twelve products give ten named lines, then "... e mais 2 produtos".
        QCOMPARE(ExportMessages::produtosSemCodigo(lines),
                 kSemCodigo.left(kSemCodigo.lastIndexOf(u'\r') + 1)
                     + QStringLiteral("O \"Código do AGREGAR\" destes produtos não é um número:\r") + named + after
                     + QStringLiteral("\rDeseja configurar os produtos agora?"));
    }

    // The widest code the field holds passes the check and is written whole.
    void widestCodePasses()
    {
        connectFixture();
        // Seeded with a valid code first, then widened through another program to 14 digits.
        D::insert(QStringLiteral("vanto_ven.produto_agregar"), {{"id_produto_agregar", 2}, {"codigo_agregar", 102}});
        D::product(5, QStringLiteral("4005"), QStringLiteral("ACEM"), 2);
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        m_db->execAsAnotherProgram(
            QStringLiteral("vanto_ven"),
            QStringLiteral("update produto_agregar set codigo_agregar = 12345678901234 where id_produto_agregar = 2"));
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out, {false, true, false, false}));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::FilesWritten);
        // The description is padded with spaces to 40 characters. The 14-digit code uses every
        // place of the field, where code 101 in allGroupsWriteSixFiles was left-justified in the
        // same 14.
        QCOMPARE(contents(m_out + QStringLiteral("/PRODFRIG.TXT")),
                 QByteArray("00000000004005") + QByteArray("ACEM").leftJustified(40) + "12345678901234\r\n");
    }
};

// Runs the tests with a QCoreApplication and no GUI; that application object provides the process
// id that folderInUseStopsTheRun expects. The moc include is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestExportEngine)
#include "tst_exportengine.moc"
