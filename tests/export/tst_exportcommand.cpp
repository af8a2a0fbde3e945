/*
 * Runs the agregar program as a separate process, as a user would, and checks its exit code,
 * stdout summary, stderr and the files left in the output folder. Each test gets a fresh database
 * fixture with ExportData::base() and an empty temporary folder from init(); run() builds the
 * export command line on them and adds the settings file and time zone when a test sets m_settings
 * or m_zone. Several tests run twice, the first run making an earlier set of files that the second
 * must leave untouched or complete.
 */
#include "ExportData.h"
#include "FolderFaults.h"
#include "KilledRun.h"
#include "export/ExportFolder.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramRun.h"
#include "support/StandinFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;

// What a row does before the run.
using Setup = std::function<void()>;
// Lets a std::function be a QTest data column, so a row of exitCodes_data carries the month's data
// as code that exitCodes() runs.
Q_DECLARE_METATYPE(Setup)

namespace {

// In name order, the order QDir lists files by default, so it compares equal to entryList results
// and to QMap keys.
const QStringList kSixFiles{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT",
                            "NOTASSA1.TXT", "NOTASSAI.TXT", "PRODFRIG.TXT"};

// Every file of a folder, hidden ones included, with its bytes.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    // QMap keeps names sorted, so keys() lines up with kSixFiles.
    QMap<QString, QByteArray> files;
    // Hidden and System bring in the lock and any temporary files, so comparing two maps also
    // catches what a failed run left behind.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = contents(folder + u'/' + name);
    return files;
}

} // namespace

// `agregar export` as a user runs it: no terminal, so --yes answers the confirmation.
class TestExportCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_db;
    // A fresh folder per test, removed with its contents in cleanup().
    std::unique_ptr<QTemporaryDir> m_out;
    QString m_settings; // the installation settings of the run when set
    QString m_zone;     // the workstation's time zone for the run (TZ), the test's own when empty

    // extra: option and value pairs that replace the value of that option, or add it.
    ProgramRun run(const QStringList &extra, bool yes = true, const QString &company = QStringLiteral("1"),
                   std::function<void()> inChild = {})
    {
        // The fixture's connection file, company 1, March 2024 and the test's folder; every option
        // here can be replaced through extra.
        QStringList args{QStringLiteral("export"),
                         QStringLiteral("--connection"),
                         m_db->connectionFile(),
                         QStringLiteral("--company"),
                         company,
                         QStringLiteral("--from"),
                         QStringLiteral("2024-03-01"),
                         QStringLiteral("--to"),
                         QStringLiteral("2024-03-31"),
                         QStringLiteral("--out"),
                         m_out->path()};
        // The run has no terminal, so without --yes it gets no confirmation answer and stops with
        // exit 2.
        if (yes)
            args.append(QStringLiteral("--yes"));
        // indexOf looks for the option among the base arguments; at > 0 because position 0 is the
        // command. Example: {"--out", "/proc"} replaces the folder, {"--files", "empresas"} is
        // appended. A trailing option without a value is dropped, since i + 1 must be inside the
        // list.
        for (qsizetype i = 0; i + 1 < extra.size(); i += 2) {
            if (const qsizetype at = args.indexOf(extra[i]); at > 0)
                args[at + 1] = extra[i + 1];
            else
                args += {extra[i], extra[i + 1]};
        }
        // Starts from the test's own environment, so the child inherits the AGREGAR_SETTINGS the
        // test program runs with unless m_settings replaces it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!m_settings.isEmpty())
            env.insert(QStringLiteral("AGREGAR_SETTINGS"), m_settings);
        if (!m_zone.isEmpty())
            env.insert(QStringLiteral("TZ"), m_zone);
        // inChild is handed on to ProgramRun::of; killedRunLeavesTheEarlierSet uses it to put a
        // file size limit on the program.
        return ProgramRun::of(QStringLiteral("agregar"), args, env, inChild);
    }

private Q_SLOTS:
    // The fixture connects before base(), since the inserts go through the library's connection.
    void init()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        D::base();
        m_out = std::make_unique<QTemporaryDir>();
    }
    // Clearing settings and zone keeps the next test's runs from inheriting them; the folder is
    // deleted along with anything a run left in it.
    void cleanup()
    {
        m_settings.clear();
        m_zone.clear();
        m_db.reset();
        m_out.reset();
    }

    // Supplier 2's record is the second of EMPRESAS.TXT, after customer 1, which is why the cut
    // and the replaced characters name record 2.
    void writesFilesAndSummary()
    {
        // A legal name of 45 characters, two of them missing from the code page.
        D::supplier(2, QStringLiteral("98765432100"), QStringLiteral("CABANHA ŐRSÉG ✓ DOS CAMPOS DE CIMA DA SERRA"));
        // The purchase brings supplier 2 into the month, so its name is written.
        D::purchase({.id = 1, .numero = "123456", .fornecedor = 2, .notasProdutor = {12}});
        D::sale({.item = 1, .numero = "2001"});
        const ProgramRun r = run({});
        QCOMPARE(r.exitCode, 0);
        // Only non-hidden files are listed: the lock and temporary files are not part of this
        // check.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), kSixFiles);
        // The summary shows each file under the folder in native form with a trailing separator,
        // so the match covers the whole prefix.
        const QString folder = QDir::toNativeSeparators(m_out->path()) + QDir::separator(); // as shown
        // 94 bytes is one record of NOTASSAI.TXT; EMPRESAS.TXT below is two records of 108, 216
        // bytes.
        QVERIFY2(r.out.contains(folder + QStringLiteral("NOTASSAI.TXT: 1 registro, 94 bytes\n")), qPrintable(r.out));
        // The name is cut to its field and said so; the characters the page lacks are "?",
        // and named.
        QVERIFY2(r.out.contains(
                     folder
                     + QStringLiteral("EMPRESAS.TXT: 2 registros, 216 bytes, 1 valor cortado para caber (registro 2 "
                                      "razao_social)\n")
                     + folder
                     + QStringLiteral("EMPRESAS.TXT: 2 caracteres que a página de código windows-1252 não "
                                      "tem foram gravados como \"?\" (registro 2 razao_social \"Ő\", "
                                      "registro 2 razao_social \"✓\")\n")),
                 qPrintable(r.out));
        // Progress and the final message go to stderr, leaving stdout to the summary.
        QVERIFY(r.err.contains(QStringLiteral("Gerando arquivo \"NOTASSA1.TXT\"...")));
        QVERIFY(r.err.contains(QStringLiteral("Arquivos gerados com sucesso!")));
    }

    // A value the database holds but the layout cannot carry stops the run before any
    // file of it replaces the earlier month's: exit 1, the file, record, field and value
    // named, every file of the folder as it was.
    void recordThatDoesNotFitStopsTheRun_data()
    {
        // Each row changes one value so that exactly one record of one file exceeds its field; the
        // refusal names that file, record and field.
        QTest::addColumn<QString>("sql"); // what another program of the host wrote
        QTest::addColumn<QString>("refusal");
        // The tax number gets a 15th digit against a field of 14 positions.
        QTest::newRow("EMPRESAS.TXT")
            << "update vanto_fin.cliente set cgc = '112223330001810' where codigo_cliente = 1"
            << "EMPRESAS.TXT, registro 1 (CNPJ/CPF 112223330001810): o valor \"112223330001810\" do campo cnpjcpf "
               "ocupa 15 posições, e o campo tem 14 posições.";
        QTest::newRow("PRODFRIG.TXT")
            << "update vanto_ven.produto set codigo_produto = '123456789012345' where sequencial_produto = 1"
            << "PRODFRIG.TXT, registro 2 (produto 123456789012345): o valor \"123456789012345\" do campo "
               "codigo_produto ocupa 15 posições, e o campo tem 14 posições.";
        // No where clause is needed: the test has one entry invoice.
        QTest::newRow("NOTASENT.TXT") << "update vanto_mat.nota_entrada set nota_entrada = '1234567'"
                                      << "NOTASENT.TXT, registro 1 (nota 1234567): o valor \"1234567\" do campo nrnf "
                                         "ocupa 7 posições, e o campo tem 6 posições.";
        // A negative rate is refused because the field has no place for a sign, not because of its
        // width.
        QTest::newRow("NOTASEN1.TXT") << "update vanto_pec.item_especie_nota set aliquota_icms = -12"
                                      << "NOTASEN1.TXT, registro 1 (nota 1001, produto 3101): o valor \"-12\" do "
                                         "campo aliquota_icms é negativo, e o campo não tem lugar para o sinal.";
        // 1500000000000 takes 16 positions once formatted, one more than the field's 15.
        QTest::newRow("NOTASSAI.TXT") << "update vanto_ven.v_relacao_faturamento set valor_total_contabil = "
                                         "1500000000000"
                                      << "NOTASSAI.TXT, registro 1 (nota 2001): o valor \"1500000000000\" do campo "
                                         "valor_total ocupa 16 posições, e o campo tem 15 posições.";
        QTest::newRow("NOTASSA1.TXT") << "update vanto_ven.v_relacao_faturamento set quantidade_unitaria = -10"
                                      << "NOTASSA1.TXT, registro 1 (nota 2001, produto 4001): o valor \"-10\" do "
                                         "campo quantidade é negativo, e o campo não tem lugar para o sinal.";
    }
    // The first run must succeed and write all six files; its bytes are the earlier set the
    // refused run must leave alone.
    void recordThatDoesNotFitStopsTheRun()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        QCOMPARE(run({}).exitCode, 0);
        const QMap<QString, QByteArray> earlierSet = filesOf(m_out->path());
        QCOMPARE(earlierSet.keys(), kSixFiles);

        // The change is made after the earlier set exists, as another program would make it
        // between two monthly runs.
        m_db->exec(sql);
        const ProgramRun r = run({});
        QCOMPARE(r.exitCode, 1);
        // The refusal is followed on the same line by the sentence saying no file of the folder
        // changed.
        QVERIFY2(r.err.contains(QStringLiteral("agregar export: ") + refusal
                                + QStringLiteral(" Nenhum arquivo da pasta foi alterado.\n")),
                 qPrintable(r.err));
        // Nothing reaches stdout either: a refused run writes no summary.
        QVERIFY2(!r.err.contains(QStringLiteral("Arquivos gerados com sucesso!")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        // Hidden files included, so the refused run must also have removed its lock and temporary
        // files.
        QCOMPARE(filesOf(m_out->path()), earlierSet);
    }

    // A multi-byte code page would break every width: refused before anything is written.
    void multiByteCodePageRefused()
    {
        D::sale({.item = 1, .numero = "2001"});
        // The test program's own settings file is copied and extended, so the run keeps its
        // connection settings and gets only the new codepage line.
        QFile installation(qEnvironmentVariable("AGREGAR_SETTINGS"));
        QVERIFY(installation.open(QIODevice::ReadOnly));
        QTemporaryDir settingsDir;
        m_settings = settingsDir.filePath(QStringLiteral("agregar.conf"));
        // A utf-8 code page takes several bytes for some characters, which is what the run must
        // refuse.
        QVERIFY(writeFile(m_settings, installation.readAll() + "\n[files]\ncodepage=utf-8\n"));
        const ProgramRun r = run({});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(
            r.err.contains(
                QStringLiteral(
                    "A configuração [files] codepage=utf-8 de %1 não é uma página de código de um byte por caractere.")
                    .arg(QDir::toNativeSeparators(m_settings))),
            qPrintable(r.err));
        // Not even a lock file: the refusal comes before the folder is touched.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // The run of an empty file says that the earlier file of that name is gone.
    void emptyFileRemovesTheEarlierOne()
    {
        // A purchase and no sale: both sale files come out empty.
        D::purchase({.id = 1, .numero = "1001"});
        // The earlier NOTASSAI.TXT must be removed, not left beside the new set.
        QVERIFY(writeFile(m_out->filePath(QStringLiteral("NOTASSAI.TXT")), "earlier run\r\n"));
        const ProgramRun r = run({});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QDir::toNativeSeparators(m_out->path()) + QDir::separator()
                                + QStringLiteral("NOTASSAI.TXT: sem registros; o arquivo anterior foi removido\n")),
                 qPrintable(r.out));
        // NOTASSA1.TXT had no earlier file, so it is simply absent.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT", "PRODFRIG.TXT"}));
    }

    // A run killed between the moves of its commit: the next run completes them first
    // and says so on stderr; with only the companies' group the other files stay the
    // killed run's.
    void killedRunCompletedByTheNext()
    {
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        // The order the killed run gets the names in; the completion message lists them in the
        // same order.
        const QStringList six{"EMPRESAS.TXT", "PRODFRIG.TXT", "NOTASENT.TXT",
                              "NOTASEN1.TXT", "NOTASSAI.TXT", "NOTASSA1.TXT"};
        // The helper process stops at step 2 of its commit, with part of its moves done and its
        // journal left for the next run.
        const QString problem = killRunAfter(m_out->path(), 2, six);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Only the companies' group: the other five files are not written by this run, so they
        // show whether the completion happened.
        const ProgramRun r = run({QStringLiteral("--files"), QStringLiteral("empresas")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(
            r.err.contains(QStringLiteral("A exportação anterior na pasta %1 foi interrompida no meio da troca dos "
                                          "arquivos. A troca foi completada agora: a pasta tem o conjunto inteiro "
                                          "daquela exportação (%2).\n")
                               .arg(QDir::toNativeSeparators(m_out->path()), six.join(QStringLiteral(", ")))),
            qPrintable(r.err));
        // Each of the other five holds "new NAME\r\n" from the killed run, moved in either by it
        // or by the completion.
        for (const QString &name : six.mid(1))
            QCOMPARE(contents(m_out->filePath(name)), newContents(name));
        // This run's: records of 108 bytes.
        const qsizetype empresas = contents(m_out->filePath(QStringLiteral("EMPRESAS.TXT"))).size();
        // The killed run's EMPRESAS.TXT is the 18-byte "new EMPRESAS.TXT\r\n", never a positive
        // multiple of 108, so this shows this run replaced it.
        QVERIFY2(empresas > 0 && empresas % 108 == 0, qPrintable(QString::number(empresas)));
        // Six files and nothing else: journal, lock and temporary files are gone.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }

    // A run into a folder that another run holds stops at once.
    void folderInUse()
    {
        D::sale({.item = 1, .numero = "2001"});
        // An ExportFolder held in the test process holds the lock, so the message names this
        // process's id.
        ExportFolder otherRun(m_out->path());
        const ProgramRun r = run({});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A pasta %1 está em uso por outra exportação (processo %2 em ")
                                    .arg(QDir::toNativeSeparators(m_out->path()))
                                    .arg(QCoreApplication::applicationPid())),
                 qPrintable(r.err));
        // Only the other run's lock file: the refused run wrote nothing and left that lock in
        // place.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{".agregar.lock"});
    }

#ifdef Q_OS_LINUX
    // A folder that takes no new file is named as the folder, at once: not as the lock
    // file the run would keep there, and not after a wait (/proc says "no such file" to
    // a file made in it, which the run once took for a lock file removed under it).
    void folderThatTakesNoFileIsNamed()
    {
        D::sale({.item = 1, .numero = "2001"});
        QString folder = m_out->path();
        // Owner may read and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        // The probe opening anyway means the permissions do not apply to this user, so the run is
        // sent to /proc instead.
        if (probe.open(QIODevice::WriteOnly)) { // a user the permissions do not bind (root)
            probe.remove();
            folder = QStringLiteral("/proc");
        }
        const ProgramRun r = run({QStringLiteral("--out"), folder});
        // Write permission is restored before any check, so the temporary folder can be removed
        // even when a check fails and returns.
        QVERIFY(QFile::setPermissions(m_out->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(r.exitCode, 1);
        // endsWith: the message is the last line of stderr, and the path appears exactly as given
        // on the command line.
        QVERIFY2(r.err.endsWith(QStringLiteral("\nagregar export: Não é possível gravar na pasta \"%1\": este usuário "
                                               "não tem permissão para gravar nela, ou a pasta é somente leitura.\n")
                                    .arg(folder)),
                 qPrintable(r.err));
        // The folder in the temporary directory stays empty whether it or /proc was used.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // A run killed while writing (here by the system, when a file outgrows the size
    // limit) leaves the earlier set as it was; the next run clears what it left behind.
    // Linux alone ends a program at a size limit; tst_records checks the lock and the
    // temporary files a killed run leaves on every system.
    void killedRunLeavesTheEarlierSet()
    {
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        QCOMPARE(run({}).exitCode, 0);
        const QDir out(m_out->path());
        const QStringList six = out.entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(six.size(), 6);
        QMap<QString, QByteArray> earlierSet;
        for (const QString &name : six)
            earlierSet[name] = contents(out.filePath(name));

        // 119 more sales on invoices 2002 to 2120, enough for NOTASSA1.TXT to outgrow the limit
        // set below.
        for (int item = 2; item <= 120; ++item)
            D::sale({.item = item, .numero = QString::number(2000 + item)});
        // NOTASSA1.TXT would take some 14 KB: at 8 KB the system kills the program.
        const ProgramRun killed = run({}, true, QStringLiteral("1"), [] { endChildPastFileSize(8 * 1024); });
        // The compared code is the negative of SIGXFSZ, the signal the system sends a program that
        // writes past its file size limit.
        QCOMPARE(killed.exitCode, -SIGXFSZ);
        const QStringList left = out.entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.contains(QStringLiteral(".agregar.lock")), qPrintable(left.join(u' ')));
        // More than the six files and the lock: the killed run's temporary files are still there.
        QVERIFY2(left.size() > 7, qPrintable(left.join(u' ')));
        for (const QString &name : six)
            QCOMPARE(contents(out.filePath(name)), earlierSet[name]);

        // The folder is taken back by this run even though the lock of a dead run remains.
        const ProgramRun next = run({});
        QCOMPARE(next.exitCode, 0);
        // Back to the six files alone, with the new month's data.
        QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), six);
        QVERIFY(next.out.contains(QStringLiteral("NOTASSA1.TXT: 120 registros")));
    }
#endif

    // Help on stdout with exit 0; every usage error in one shape on stderr with exit 2,
    // before anything is opened.
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // its first line; nothing else when empty
        QTest::addColumn<QString>("err");
        // Builds the expected stderr of an export usage error; topError does the same for another
        // invocation.
        const auto error = [](const char *problem) {
            return ProgramRun::usageError(QStringLiteral("agregar export"), QString::fromUtf8(problem));
        };
        const auto topError = [](const char *invocation, const char *problem) {
            return ProgramRun::usageError(QString::fromUtf8(invocation), QString::fromUtf8(problem));
        };
        const QString exportUsage = QStringLiteral(
            "Usage: agregar export --connection FILE --company N --from YYYY-MM-DD --to YYYY-MM-DD --out DIR"
            " [--files GROUPS] [--yes]");
        // A complete valid export command line; rows add to it or take from it so that exactly one
        // thing is wrong.
        const QStringList whole{"export",     "--connection", "c.conn",     "--company", "1", "--from",
                                "2024-03-01", "--to",         "2024-03-31", "--out",     "o", "--yes"};
        // Removes an option and the value after it: without("--out") drops "--out" and "o".
        const auto without = [&](const QString &option) {
            QStringList args = whole;
            args.remove(args.indexOf(option), 2);
            return args;
        };

        // Help and version exit 0 with text on stdout and nothing on stderr.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: agregar COMMAND [options]"
                              << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: agregar COMMAND [options]"
                            << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("agregar " AGREGAR_VERSION) << "";
        QTest::newRow("group help") << QStringList{"db", "--help"} << 0 << "Usage: agregar db COMMAND [options]"
                                    << "";
        QTest::newRow("no command")
            << QStringList{} << 2 << ""
            << topError("agregar",
                        "falta o comando: codes import, db init, export, gui mapping, gui multi-select, layout-sheet");
        QTest::newRow("unknown command") << QStringList{"import"} << 2 << ""
                                         << topError("agregar", "comando desconhecido 'import'");
        QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << ""
                                        << topError("agregar", "opção desconhecida '--verbose'");
        QTest::newRow("group without command")
            << QStringList{"db"} << 2 << "" << topError("agregar db", "falta o comando: init");

        QTest::newRow("export help") << QStringList{"export", "--help"} << 0 << exportUsage << "";
        // -h anywhere wins over the mistakes before it.
        QTest::newRow("export help among mistakes")
            << QStringList{"export", "--to", "--bogus", "-h"} << 0 << exportUsage << "";
        QTest::newRow("export unknown option")
            << whole + QStringList{"--force"} << 2 << "" << error("opção desconhecida '--force'");
        QTest::newRow("export value missing at the end")
            << QStringList{"export", "--out"} << 2 << "" << error("--out precisa de um valor");
        // An option where a value is due counts as the value missing, so --out is not taken as the
        // date.
        QTest::newRow("export option taken for a value")
            << QStringList{"export", "--to", "--out", "o1"} << 2 << "" << error("--to precisa de um valor");
        QTest::newRow("export repeated option")
            << whole + QStringList{"--to", "2024-03-30"} << 2 << "" << error("--to foi informada mais de uma vez");
        // The --name=value form counts as the same option as --name value.
        QTest::newRow("export repeated inline")
            << whole + QStringList{"--company=2"} << 2 << "" << error("--company foi informada mais de uma vez");
        QTest::newRow("export required option missing") << without("--out") << 2 << "" << error("falta a opção --out");
        QTest::newRow("export stray word")
            << whole + QStringList{"o1"} << 2 << "" << error("argumento inesperado 'o1'");
        QTest::newRow("export value on a flag")
            << whole + QStringList{"--yes=no"} << 2 << "" << error("--yes não aceita valor");
        // Options are appended after without(), so the row fails only on the company's value.
        QTest::newRow("export company not a number") << without("--company") + QStringList{"--company", "um"} << 2 << ""
                                                     << error("--company 'um' não é um código de empresa");
        QTest::newRow("export company fractional") << without("--company") + QStringList{"--company", "1.5"} << 2 << ""
                                                   << error("--company '1.5' não é um código de empresa");
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // No environment and no connection: every row must end before anything is opened.
        const ProgramRun r = ProgramRun::of(QStringLiteral("agregar"), args);
        QCOMPARE(r.err, err);
        // Only the first line of stdout is compared; an empty expectation means stdout must be
        // empty.
        QCOMPARE(r.out.section(u'\n', 0, 0), out);
        if (out.isEmpty())
            QCOMPARE(r.out, QString());
        else
            QVERIFY(r.out.endsWith(u'\n'));
        QCOMPARE(r.exitCode, exitCode);
    }

    // A line for each command or option, its value's name beside it.
    void helpHasALinePerOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines"); // how each line starts
        QTest::newRow("agregar") << QStringList{
            "--help"} << QStringList{"  db init ", "  export ", "  gui multi-select ", "  -h, --help ", "  --version "};
        QTest::newRow("agregar export") << QStringList{"export", "--help"} << QStringList{"  --connection FILE ",
                                                                                          "  --company N ",
                                                                                          "  --from YYYY-MM-DD ",
                                                                                          "  --to YYYY-MM-DD ",
                                                                                          "  --out DIR ",
                                                                                          "  --files GROUPS ",
                                                                                          "  --yes ",
                                                                                          "  -h, --help "};
    }
    // Each start must match exactly one line; the trailing space in each keeps a longer name from
    // matching.
    void helpHasALinePerOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        const ProgramRun r = ProgramRun::of(QStringLiteral("agregar"), args);
        QCOMPARE(r.exitCode, 0);
        const QStringList printed = r.out.split(u'\n');
        for (const QString &start : lines) {
            const auto count = std::count_if(printed.begin(), printed.end(),
                                             [&](const QString &line) { return line.startsWith(start); });
            QVERIFY2(count == 1, qPrintable(start + QStringLiteral(" in\n") + r.out));
        }
    }

    void exitCodes_data()
    {
        QTest::addColumn<Setup>("setup"); // the month's data besides the base
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("inStderr");
        // Rows whose run must write nothing rely on base() alone.
        const Setup nothing = [] {};
        const Setup productsWithoutCode = [] {
            D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
            D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), QVariant());
            D::sale({.item = 1, .numero = "2001", .produto = 5});
            D::sale({.item = 2, .numero = "2002", .produto = 6});
        };
        // Two materials without a product and a product without a code: both lists come out,
        // materials first.
        const Setup rawMaterialsWithoutProduct = [] {
            D::species(6, 3201, QStringLiteral("BOI MAGRO"), QVariant(), QVariant());
            D::species(7, 3202, QStringLiteral("VACA MAGRA"), QVariant(), QVariant());
            D::purchase({.id = 1, .numero = "1001", .especies = {6, 7}});
            D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
            D::sale({.item = 1, .numero = "2001", .produto = 5});
        };
        const Setup aSale = [] { D::sale({.item = 1, .numero = "2001"}); };
        // Exit 4 when the month has nothing to write.
        QTest::newRow("nothing to write")
            << nothing << QStringList{} << true << "1" << 4 << "Nenhum arquivo foi gerado!";
        // No terminal and no --yes: exit 2, and the message names --yes.
        QTest::newRow("no terminal, no --yes") << nothing << QStringList{} << false << "1" << 2 << "--yes";
        QTest::newRow("company not permitted") << nothing << QStringList{} << true << "9" << 2 << "empresa 9";
        QTest::newRow("unknown group") << nothing << QStringList{"--files", "vendas,notas"} << true << "1" << 2
                                       << "notas";
        QTest::newRow("bad date") << nothing << QStringList{"--to", "2024-02-30"} << true << "1" << 2 << "2024-02-30";
        // Exit 3 when products lack the Agregar code, each listed as code and description.
        QTest::newRow("products without code")
            << productsWithoutCode << QStringList{} << true << "1" << 3 << "  4005 - MÚSCULO\n  4006 - ALCATRA\n";
        QTest::newRow("raw materials without product")
            << rawMaterialsWithoutProduct << QStringList{} << true << "1" << 3
            << "  3201 - BOI MAGRO\n  3202 - VACA MAGRA\n"
               "Produtos sem o código do AGREGAR:\n  4005 - MÚSCULO\n";
        // Exit 1 for a folder that does not exist, with the path and the system's own text.
        QTest::newRow("folder missing") << aSale << QStringList{"--out", "/nonexistent/agregar"} << true << "1" << 1
                                        << QDir::toNativeSeparators(QStringLiteral("/nonexistent/agregar: "))
                + FolderFaults::noSuchFolder();
    }
    void exitCodes()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, extra);
        QFETCH(bool, yes);
        QFETCH(QString, company);
        QFETCH(int, exitCode);
        QFETCH(QString, inStderr);
        // setup runs after init(), on top of base().
        setup();
        const ProgramRun r = run(extra, yes, company);
        QVERIFY2(r.err.contains(inStderr), qPrintable(r.err));
        QCOMPARE(r.exitCode, exitCode);
        // Only non-hidden files are checked, so this holds whatever lock file a run might leave.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{});
    }

    // A code the file cannot carry, as another program of the host leaves it: the run
    // stops at the product check with exit 3, lists the product, and the earlier run's
    // files stay as they were. A code that is no number is named with its value.
    void unusableCodesStopTheRun_data()
    {
        QTest::addColumn<QString>("spoil"); // statements on vanto_ven
        QTest::addColumn<QString>("inStderr");
        // Every spoiling statement aims at row 2, the code of product 4005 only; product 1 keeps
        // code 101.
        const QString code2 =
            QStringLiteral("update produto_agregar set codigo_agregar = %1 where id_produto_agregar = 2");
        const QString listed = QStringLiteral("Produtos sem o código do AGREGAR:\n  4005 - MÚSCULO\n");
        QTest::newRow("code row deleted") << "delete from produto_agregar where id_produto_agregar = 2" << listed;
        QTest::newRow("null code") << code2.arg("null") << listed;
        QTest::newRow("negative") << code2.arg("-5") << listed;
        QTest::newRow("zero") << code2.arg("0") << listed;
        QTest::newRow("fractional") << code2.arg("102.5") << listed;
        // A code that is no number is named with its value, and the question is answered no
        // automatically since there is no terminal.
        QTest::newRow("no number")
            << code2.arg("'12A'")
            << "O \"Código do AGREGAR\" destes produtos não é um número:\n"
               "4005 - MÚSCULO: \"12A\"\n\nDeseja configurar os produtos agora? [s/N] n (automático)\n"
               "Nenhum arquivo foi gerado!\n"
               "Produtos sem o código do AGREGAR:\n"
               "  4005 - MÚSCULO: código do AGREGAR \"12A\" não é um número\n";
    }
    void unusableCodesStopTheRun()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, inStderr);
        // Product 4005 is given the code of row 2; both sales are on invoice 2001, one on each
        // product.
        D::insert(QStringLiteral("vanto_ven.produto_agregar"), {{"id_produto_agregar", 2}, {"codigo_agregar", 102}});
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), 2);
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2001", .produto = 1});
        const QStringList six{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT",
                              "NOTASSA1.TXT", "NOTASSAI.TXT", "PRODFRIG.TXT"};
        // All six files already exist, so any write by the stopped run would show.
        for (const QString &name : six)
            QVERIFY(writeFile(m_out->filePath(name), "earlier run\r\n"));
        // Run under schema vanto_ven, which is why the statements can name produto_agregar
        // unqualified.
        m_db->execAsAnotherProgram(QStringLiteral("vanto_ven"), spoil);

        const ProgramRun r = run({});
        QVERIFY2(r.err.contains(inStderr), qPrintable(r.err));
        QCOMPARE(r.exitCode, 3);
        // The six earlier files and nothing else, hidden files included.
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden), six);
        for (const QString &name : six)
            QCOMPARE(contents(m_out->filePath(name)), QByteArray("earlier run\r\n"));
    }

    // The period is two days without time in any time zone: one that begins and ends on
    // a day without local midnight (daylight-saving time began at 00:00 in Sao Paulo) is
    // checked and written like any other.
    void periodInTimeZones_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("day");
        QTest::newRow("UTC, 2018-11-04") << "UTC"
                                         << "2018-11-04";
        QTest::newRow("Sao Paulo, 2018-11-04, no midnight") << "America/Sao_Paulo"
                                                            << "2018-11-04";
        QTest::newRow("Sao Paulo, 2016-10-16, no midnight") << "America/Sao_Paulo"
                                                            << "2016-10-16";
        QTest::newRow("Sao Paulo, 2018-11-05") << "America/Sao_Paulo"
                                               << "2018-11-05";
    }
    void periodInTimeZones()
    {
        QFETCH(QString, zone);
        QFETCH(QString, day);
        // The day's rows are stamped at midnight of that day.
        const QString data = day + QStringLiteral(" 00:00:00");
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::sale({.item = 1, .numero = "2001", .data = data, .produto = 5});
        D::purchase({.id = 1, .numero = "1001", .data = data});
        const QStringList period{QStringLiteral("--from"), day, QStringLiteral("--to"), day};

        // The product check sees the day's product without an Agregar code.
        m_zone = zone;
        ProgramRun r = run(period);
        QVERIFY2(r.err.contains(QStringLiteral("  4005 - MÚSCULO\n")), qPrintable(r.err));
        QCOMPARE(r.exitCode, 3);

        // Giving product 5 code row 1 removes the only reason for exit 3.
        m_db->exec(QStringLiteral("update vanto_ven.produto set id_produto_agregar = 1 where sequencial_produto = 5"));
        r = run(period);
        QVERIFY2(r.err.contains(QStringLiteral("Arquivos gerados com sucesso!")), qPrintable(r.err));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files),
                 (QStringList{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT", "NOTASSA1.TXT", "NOTASSAI.TXT",
                              "PRODFRIG.TXT"}));
        QFile notasSai(m_out->filePath(QStringLiteral("NOTASSAI.TXT")));
        QVERIFY(notasSai.open(QIODevice::ReadOnly));
        // NOTASSAI.TXT starts with the invoice number in six positions and the day without dashes:
        // 2018-11-04 gives "00200120181104", so the written day does not move with the time zone.
        QCOMPARE(notasSai.readAll().left(14), QByteArray("002001") + day.toLatin1().replace("-", ""));
    }
};

QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
