#include "ExportData.h"
#include "support/StandinFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;

namespace {

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// `agregar export` as a user runs it: no terminal, so --yes answers the confirmation.
class TestExportCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_db;
    std::unique_ptr<QTemporaryDir> m_out;

    // zone: the workstation's time zone for the run (TZ), the test's own when empty.
    Result run(const QStringList &extra, bool yes = true, const QString &company = QStringLiteral("1"),
               const QString &zone = {})
    {
        QStringList args{QStringLiteral("export"), QStringLiteral("--connection"), m_db->connectionFile(),
                         QStringLiteral("--company"), company, QStringLiteral("--from"), QStringLiteral("2024-03-01"),
                         QStringLiteral("--to"), QStringLiteral("2024-03-31"), QStringLiteral("--out"), m_out->path()};
        if (yes)
            args.append(QStringLiteral("--yes"));
        args += extra;
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        if (!zone.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TZ"), zone);
            process.setProcessEnvironment(environment);
        }
        process.start(qEnvironmentVariable("AGREGAR_BIN_DIR") + QStringLiteral("/agregar"), args);
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        D::base();
        m_out = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        m_db.reset();
        m_out.reset();
    }

    void writesFilesAndSummary()
    {
        D::purchase({.id = 1, .numero = "1234567", .notasProdutor = {12}});
        D::sale({.item = 1, .numero = "2001"});
        const Result r = run({QStringLiteral("--files"), QStringLiteral("produtor,vendas")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files),
                 (QStringList{"NOTASEN1.TXT", "NOTASENT.TXT", "NOTASSA1.TXT", "NOTASSAI.TXT"}));
        // The item record with the 7-digit invoice number is one wider than the layout.
        QVERIFY2(r.out.contains(QStringLiteral("NOTASEN1.TXT: 1 records, 131 bytes, 1 of another width than 128 (records 1)")),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("NOTASSAI.TXT: 1 records, 94 bytes\n")), qPrintable(r.out));
        QVERIFY(r.err.contains(QStringLiteral("Gerando arquivo \"NOTASSA1.TXT\"...")));
        QVERIFY(r.err.contains(QStringLiteral("Arquivos gerados com sucesso!")));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("inStderr");
        QTest::newRow("nothing to write") << "" << QStringList{} << true << "1" << 4 << "Nenhum arquivo foi gerado!";
        QTest::newRow("no terminal, no --yes") << "" << QStringList{} << false << "1" << 2 << "--yes";
        QTest::newRow("company not permitted") << "" << QStringList{} << true << "9" << 2 << "company 9";
        QTest::newRow("unknown group") << "" << QStringList{"--files", "vendas,notas"} << true << "1" << 2 << "notas";
        QTest::newRow("bad date") << "" << QStringList{"--to", "2024-02-30"} << true << "1" << 2 << "2024-02-30";
        QTest::newRow("products without code") << "codes" << QStringList{} << true << "1" << 3
                                               << "  4005 - MÚSCULO\n  4006 - ALCATRA\n";
        QTest::newRow("raw materials without product") << "raw" << QStringList{} << true << "1" << 3
                                                       << "  3201 - BOI MAGRO\n  3202 - VACA MAGRA\n"
                                                          "Products without an Agregar code:\n  4005 - MÚSCULO\n";
        QTest::newRow("folder missing") << "sale" << QStringList{"--out", "/nonexistent/agregar"} << true << "1"
                                        << 1 << "/nonexistent/agregar/EMPRESAS.TXT";
    }
    void exitCodes()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, extra);
        QFETCH(bool, yes);
        QFETCH(QString, company);
        QFETCH(int, exitCode);
        QFETCH(QString, inStderr);
        if (setup == u"codes") {
            D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
            D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), QVariant());
            D::sale({.item = 1, .numero = "2001", .produto = 5});
            D::sale({.item = 2, .numero = "2002", .produto = 6});
        } else if (setup == u"raw") {
            D::species(6, 3201, QStringLiteral("BOI MAGRO"), QVariant(), QVariant());
            D::species(7, 3202, QStringLiteral("VACA MAGRA"), QVariant(), QVariant());
            D::purchase({.id = 1, .numero = "1001", .especies = {6, 7}});
            D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
            D::sale({.item = 1, .numero = "2001", .produto = 5});
        } else if (setup == u"sale") {
            D::sale({.item = 1, .numero = "2001"});
        }
        const Result r = run(extra, yes, company);
        QVERIFY2(r.err.contains(inStderr), qPrintable(r.err));
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{});
    }

    // The period is two days without time in any time zone: one that begins and ends on
    // a day without local midnight (daylight-saving time began at 00:00 in Sao Paulo) is
    // checked and written like any other.
    void periodInTimeZones_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("day");
        QTest::newRow("UTC, 2018-11-04") << "UTC" << "2018-11-04";
        QTest::newRow("Sao Paulo, 2018-11-04, no midnight") << "America/Sao_Paulo" << "2018-11-04";
        QTest::newRow("Sao Paulo, 2016-10-16, no midnight") << "America/Sao_Paulo" << "2016-10-16";
        QTest::newRow("Sao Paulo, 2018-11-05") << "America/Sao_Paulo" << "2018-11-05";
    }
    void periodInTimeZones()
    {
        QFETCH(QString, zone);
        QFETCH(QString, day);
        const QString data = day + QStringLiteral(" 00:00:00");
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::sale({.item = 1, .numero = "2001", .data = data, .produto = 5});
        D::purchase({.id = 1, .numero = "1001", .data = data});
        const QStringList period{QStringLiteral("--from"), day, QStringLiteral("--to"), day};

        // The product check sees the day's product without an Agregar code.
        Result r = run(period, true, QStringLiteral("1"), zone);
        QVERIFY2(r.err.contains(QStringLiteral("  4005 - MÚSCULO\n")), qPrintable(r.err));
        QCOMPARE(r.exitCode, 3);

        m_db->exec(QStringLiteral("update vanto_ven.produto set id_produto_agregar = 1 where sequencial_produto = 5"));
        r = run(period, true, QStringLiteral("1"), zone);
        QVERIFY2(r.err.contains(QStringLiteral("Arquivos gerados com sucesso!")), qPrintable(r.err));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files),
                 (QStringList{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT", "NOTASSA1.TXT", "NOTASSAI.TXT",
                              "PRODFRIG.TXT"}));
        QFile notasSai(m_out->filePath(QStringLiteral("NOTASSAI.TXT")));
        QVERIFY(notasSai.open(QIODevice::ReadOnly));
        QCOMPARE(notasSai.readAll().left(14), QByteArray("002001") + day.toLatin1().replace("-", ""));
    }
};

QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
