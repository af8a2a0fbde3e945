#include "ExportData.h"
#include "export/ExportEngine.h"
#include "export/ExportProgress.h"
#include "session/Errors.h"
#include "session/Query.h"
#include "session/Rotinas7.h"
#include "support/ScriptedDialogs.h"
#include "support/StandinFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;

namespace {

const QString kConfirm = QStringLiteral("Deseja gerar os arquivos de exportação marcados?");
const QString kNenhum = QStringLiteral("Nenhum arquivo foi gerado!");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kValidando = QStringLiteral("Aguarde! Validando os produtos das Notas Fiscais no período...");
const QString kIniciando = QStringLiteral("Iniciando geração dos arquivos...");
const QString kSemCodigo = QStringLiteral(
    "Existem produtos sem o \"Código do AGREGAR\" informado!\r"
    "Para realizar a geração dos arquivos é necessário informar todos os códigos do AGREGAR nos produtos!\r\r"
    "Deseja configurar os produtos agora?");

QString gerando(const char *file)
{
    return QStringLiteral("Gerando arquivo \"%1\"...").arg(QLatin1String(file));
}

class RecordedProgress : public ExportProgress
{
public:
    void showPanel(const QString &text) override { events.append(QStringLiteral("show ") + text); }
    void setPanelText(const QString &text) override { events.append(text); }
    void hidePanel() override { events.append(QStringLiteral("hide")); }
    void recordsWritten(const QString &fileName, qint64 records) override
    {
        events.append(QStringLiteral("%1: %2 records").arg(fileName).arg(records));
    }
    QStringList events;
};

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
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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

} // namespace

class TestExportEngine : public QObject
{
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScopedDialogBackend> m_scope;
    std::unique_ptr<StandinFixture> m_db;
    RecordedProgress m_progress;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;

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
        m_out = m_dir->path();
    }
    void cleanup()
    {
        const QString problems = m_dialogs.verify();
        m_dialogs.clear();
        m_progress.events.clear();
        m_scope.reset();
        m_db.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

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
        QTest::newRow("no dates") << QDate() << QDate() << "/tmp" << true
                                  << "Periodo não preenchido corretamente!" << inicial;
        QTest::newRow("no end date") << d1 << QDate() << "/tmp" << true
                                     << "Periodo não preenchido corretamente!" << inicial;
        QTest::newRow("no start date") << QDate() << d31 << "/tmp" << true
                                       << "Periodo não preenchido corretamente!" << inicial;
        QTest::newRow("start after end") << d31 << d1 << "" << false
                                         << "Data final não pode ser maior que a data inicial!" << inicial;
        QTest::newRow("no folder") << d1 << d31 << "" << false
                                   << "Diretório onde deve ser salvo o arquivo de exportação deve ser informado"
                                   << int(ExportControl::Pasta);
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
        ExportInput input;
        if (from.isValid())
            input.dataInicial = from;
        if (to.isValid())
            input.dataFinal = to;
        input.pasta = folder;
        input.grupos = {false, false, anyGroup, false};
        if (focus < 0)
            m_dialogs.expectConfirmation(kConfirm, false);
        else
            m_dialogs.expectWarning(warning);

        ExportEngine engine(&m_progress);
        const ExportOutcome outcome = engine.run(input);
        if (focus < 0) {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::NotConfirmed);
        } else {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::InputRefused);
            QCOMPARE(int(outcome.focus), focus);
            QVERIFY(!m_dialogs.shown().first().text.isEmpty());
        }
        QCOMPARE(m_progress.events, QStringList{});
    }

    void emptyPeriodWritesNothing()
    {
        connectFixture();
        QFile earlier(m_out + QStringLiteral("/NOTASSAI.TXT"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\r\n");
        earlier.close();
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kNenhum);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::NoFiles);
        QCOMPARE(outcome.counter, 0);
        QCOMPARE(m_progress.events,
                 (QStringList{"show " + kValidando, kIniciando, gerando("EMPRESAS.TXT"), gerando("PRODFRIG.TXT"),
                              gerando("NOTASENT.TXT"), gerando("NOTASEN1.TXT"), gerando("NOTASSAI.TXT"),
                              gerando("NOTASSA1.TXT"), "hide"}));
        QCOMPARE(filesIn(m_out), QStringList{"NOTASSAI.TXT"});
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASSAI.TXT")), QByteArray("earlier run\r\n"));
    }

    // Group 2 alone, items without producer invoices: only the item file is written.
    void onlyProducerItems()
    {
        connectFixture();
        D::purchase({.id = 1, .numero = "1234567", .notasProdutor = {}});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out, {false, false, true, false}));
        QCOMPARE(outcome.counter, 1);
        QCOMPARE(outcome.files.size(), 1);
        QCOMPARE(filesIn(m_out), QStringList{"NOTASEN1.TXT"});
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASEN1.TXT")),
                 QByteArray("1234567" "20240310" "00012345678909" "00000000003101" "00010"
                            "000000004500.50" "000000004500.50" "000000000009.80" "001" "ISENTO        "
                            "20240312" "R" "1101" "012.00\r\n"));
        QCOMPARE(outcome.files.first().otherWidthRecords, 1);
        QCOMPARE(outcome.files.first().path, m_out + QStringLiteral("/NOTASEN1.TXT"));
    }

    void allGroupsWriteSixFiles()
    {
        connectFixture();
        D::purchase({.id = 1, .numero = "1234567", .notasProdutor = {12, 15}, .gtas = {4711}, .tipoAbate = ""});
        D::sale({.item = 1, .numero = "88123"});
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::FilesWritten);
        QCOMPARE(outcome.counter, 6);
        QCOMPARE(filesIn(m_out), (QStringList{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT", "NOTASSA1.TXT",
                                              "NOTASSAI.TXT", "PRODFRIG.TXT"}));
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASENT.TXT")),
                 QByteArray("123456" "20240310" "00012345678909" "R" "000000010000.00" "4711  " "000012" "000015"
                            "N" "" "ISENTO        \r\n"));
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASSAI.TXT")),
                 QByteArray("088123" "20240310" "11222333000181" "000000001000.00" "000000000120.00"
                            "000000000000.00" "S" "00000961234567" "5101\r\n"));
        QCOMPARE(contents(m_out + QStringLiteral("/PRODFRIG.TXT")),
                 QByteArray("00000000003101" "BOI GORDO                               " "101           \r\n"
                            "00000000004001" "PICANHA                                 " "101           \r\n"));
        QCOMPARE(contents(m_out + QStringLiteral("/EMPRESAS.TXT")).size(), 2 * 108);
        // Each file's count follows its panel text.
        QCOMPARE(m_progress.events,
                 (QStringList{"show " + kValidando, kIniciando, gerando("EMPRESAS.TXT"), "EMPRESAS.TXT: 2 records",
                              gerando("PRODFRIG.TXT"), "PRODFRIG.TXT: 2 records", gerando("NOTASENT.TXT"),
                              "NOTASENT.TXT: 1 records", gerando("NOTASEN1.TXT"), "NOTASEN1.TXT: 1 records",
                              gerando("NOTASSAI.TXT"), "NOTASSAI.TXT: 1 records", gerando("NOTASSA1.TXT"),
                              "NOTASSA1.TXT: 1 records", "hide"}));
    }

    // The checks run first; the first file with rows fails; no end message.
    void missingFolderFailsAtFirstFileWithRows()
    {
        connectFixture();
        D::sale({.item = 1, .numero = "2001"});
        m_dialogs.expectConfirmation(kConfirm, true);

        ExportInput input = monthInput(m_out + QStringLiteral("/nao-existe"), {false, true, false, true});
        QVERIFY_THROWS_EXCEPTION(FileError, ExportEngine(&m_progress).run(input));
        QCOMPARE(m_progress.events,
                 (QStringList{"show " + kValidando, kIniciando, gerando("PRODFRIG.TXT"), "hide"}));
        QCOMPARE(filesIn(m_out), QStringList{});
    }

    // A file that cannot be replaced: the files before it are whole, none is left
    // truncated or half-named, files not reached keep what an earlier run left.
    void failedFileLeavesNothingBehind()
    {
        connectFixture();
        for (int i = 1; i <= 300; ++i)
            D::sale({.item = i, .numero = QString::number(2000 + i)});
        QVERIFY(QDir(m_out).mkdir(QStringLiteral("NOTASSAI.TXT")));
        QFile earlier(m_out + QStringLiteral("/NOTASSA1.TXT"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\r\n");
        earlier.close();
        m_dialogs.expectConfirmation(kConfirm, true);

        QVERIFY_THROWS_EXCEPTION(FileError, ExportEngine(&m_progress).run(monthInput(m_out, {true, false, false, true})));
        QCOMPARE(filesIn(m_out), (QStringList{"EMPRESAS.TXT", "NOTASSA1.TXT", "NOTASSAI.TXT"}));
        QCOMPARE(contents(m_out + QStringLiteral("/EMPRESAS.TXT")).size(), 108);
        QVERIFY(QFileInfo(m_out + QStringLiteral("/NOTASSAI.TXT")).isDir());
        QCOMPARE(contents(m_out + QStringLiteral("/NOTASSA1.TXT")), QByteArray("earlier run\r\n"));
        QCOMPARE(m_progress.events.last(), QStringLiteral("hide"));
    }

    // Only the raw-material message, naming the first material; the code check never runs.
    void rawMaterialWithoutProduct()
    {
        connectFixture();
        D::species(6, 3201, QStringLiteral("BOI MAGRO"), QVariant(), QVariant());
        D::species(7, 3202, QStringLiteral("VACA MAGRA"), QVariant(), QVariant());
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::purchase({.id = 1, .numero = "1001", .especies = {7, 6}});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        m_dialogs.expectConfirmation(kConfirm, true).expectWarning();

        const ExportOutcome outcome = ExportEngine(&m_progress).run(monthInput(m_out));
        QCOMPARE(outcome.ending, ExportOutcome::Ending::RawMaterialStop);
        QCOMPARE(outcome.rawMaterials.size(), 2);
        const CheckedProduct &first = outcome.rawMaterials.first();
        QCOMPARE(m_dialogs.shown().last().text,
                 QStringLiteral("Material %1 - %2 não habilitado para\u00A0faturamento!\"")
                     .arg(first.codigoProduto, first.descricaoProduto));
        QVERIFY(first.codigoProduto == u"3201" || first.codigoProduto == u"3202");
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
        D::species(6, 3201, QStringLiteral("BOI MAGRO"), 61, QVariant());   // product 61 without code
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), QVariant());
        D::purchase({.id = 1, .numero = "1001", .especies = {6, 1}});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2001", .produto = 6});
        D::sale({.item = 3, .numero = "2002", .produto = 6});
        D::sale({.item = 4, .numero = "2003", .produto = 1});
        // Key list 2 holds the ids of an earlier hand-off; key 3 belongs to someone else.
        for (const auto &[chave, numero] : {std::pair{2, 999}, std::pair{2, 5}, std::pair{3, 7}})
            InsereClausulaIn(chave, double(numero));

        QList<double> keysDuringHandOff;
        HandOffRequest request;
        int handOffs = 0;
        ExportEngine engine(&m_progress);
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
        QCOMPARE(keyList(3), QList<double>{7});
        if (yes) {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::HandedOff);
            QCOMPARE(outcome.counter, -1);
            QCOMPARE(handOffs, 1);
            QCOMPARE(keysDuringHandOff, (QList<double>{5, 6, 61}));
            QCOMPARE(keyList(2), (QList<double>{5, 6, 61}));
            QCOMPARE(request.codigoEmpresa, 1.0);
            QCOMPARE(request.dataInicial, QDate(2024, 3, 1));
            QCOMPARE(request.dataFinal, QDate(2024, 3, 31));
            QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, "Aguarde...", "hide"}));
        } else {
            QCOMPARE(outcome.ending, ExportOutcome::Ending::CodesMissing);
            QCOMPARE(outcome.counter, 0);
            QCOMPARE(handOffs, 0);
            QCOMPARE(keyList(2), (QList<double>{5, 999}));
            QCOMPARE(m_progress.events, (QStringList{"show " + kValidando, "hide"}));
        }
    }
};

QTEST_GUILESS_MAIN(TestExportEngine)
#include "tst_exportengine.moc"
