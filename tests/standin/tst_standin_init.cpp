// `agregar db init`: the stand-in's files, its connection block, the schema the host
// statements need, and the demo data.
#include "StandinSession.h"
#include "StdoutCapture.h"

#include "export/ExportLayouts.h"
#include "export/ExportQueries.h"
#include "session/InstallationSettings.h"
#include "session/NamedParameters.h"
#include "session/SqlDialect.h"
#include "standin/tools/DbCommand.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using agregar::test::ProgramRun;
using agregar::test::StandinSession;
using agregar::test::StdoutCapture;
namespace standin = agregar::standin;
using agregar::ExportFile;
using agregar::exportLayout;
using agregar::kAllExportFiles;
namespace ExportQueries = agregar::ExportQueries;

namespace {

// `agregar db init` in this process, on arguments the command line would accept.
int dbInit(const QStringList &args)
{
    // The parser gets the command's own options and a leading program name, since
    // QCommandLineParser treats the first element as the program. A parse failure returns -1,
    // apart from the 0 and 1 the tests expect from init.
    QCommandLineParser parser;
    parser.addOptions(standin::DbCommand::initOptions());
    if (!parser.parse(QStringList{QStringLiteral("agregar")} + args))
        return -1;
    return standin::DbCommand::init(parser);
}

// Independent of the generator: the textbook definitions.
bool validCnpj(const QString &digits)
{
    // first weighs the 12 base digits. second weighs those 12 plus the first check digit.
    static const int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!QRegularExpression(QStringLiteral("^\\d{14}$")).match(digits).hasMatch())
        return false;
    // The check digit comes from the weighted sum mod 11: a remainder of 0 or 1 gives digit 0, and
    // any other r gives 11 - r. For example, a sum of 13 leaves 2, so the digit is 9.
    const auto check = [&](const int *weights, int count) {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += digits[i].digitValue() * weights[i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return check(first, 12) == digits[12].digitValue() && check(second, 13) == digits[13].digitValue();
}

bool validCpf(const QString &digits)
{
    if (!QRegularExpression(QStringLiteral("^\\d{11}$")).match(digits).hasMatch())
        return false;
    // Eleven equal digits pass both check-digit sums, since each reproduces the repeated digit, so
    // they are refused here explicitly.
    if (digits.count(digits[0]) == 11)
        return false;
    // d is the position of the check digit. The first uses weights 10 down to 2 over nine digits,
    // the second 11 down to 2 over ten digits, and sum * 10 mod 11 must equal the digit, with 10
    // read as 0.
    for (int d = 9; d <= 10; ++d) {
        int sum = 0;
        for (int i = 0; i < d; ++i)
            sum += digits[i].digitValue() * (d + 1 - i);
        const int r = sum * 10 % 11;
        if ((r == 10 ? 0 : r) != digits[d].digitValue())
            return false;
    }
    return true;
}

// The registration must have exactly ten digits, the first nine weighted 2, 9, 8 down to 2. The
// tenth is 11 minus the sum mod 11, with 10 and 11 read as 0; for example, a sum of 100 leaves 1,
// giving 10, read as 0.
bool validRsRegistration(const QString &digits)
{
    static const int weights[] = {2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (digits.size() != 10)
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digits[i].digitValue() * weights[i];
    const int dv = 11 - sum % 11;
    return (dv >= 10 ? 0 : dv) == digits[9].digitValue();
}

// This returns the text after PASSWORD= up to the line's CRLF, and an empty string when the block
// has no such line.
QString readBlockPassword(const QString &block)
{
    const auto match = QRegularExpression(QStringLiteral("PASSWORD=(.*)\r\n")).match(block);
    return match.captured(1);
}

// This mask holds every permission bit outside the owner's, so an empty masked result means only
// the owner can use the file. It is unused where the POSIX checks are compiled out.
[[maybe_unused]] const auto kGroupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

class TestStandinInit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void initWritesFilesAndBlock();
    void initMakesUpTheRolePasswordWhenMissing();
    void initKeepsTheInstallationRolePassword();
    void initRefusesAPathTheCodePageCannotHold();
    void initNeverWritesOver_data();
    void initNeverWritesOver();
    void usage_data();
    void usage();
    void help();
    void schemaHoldsEveryHostColumn_data();
    void schemaHoldsEveryHostColumn();
    void demoTaxIdsHaveCheckDigits();
    void demoRegistrationsAsPeopleTypeThem();
    void demoMonthHasEveryKindOfRow_data();
    void demoMonthHasEveryKindOfRow();
    void demoNovemberIsFullyMapped();
    void demoDecemberLacksCodes();
    void demoNumbers_data();
    void demoNumbers();
    void demoLogoIsABitmap();
    void demoJoinsUseIndexes_data();
    void demoJoinsUseIndexes();
    void demoIsDeterministicAndScales();

private:
    // This gives a path inside the shared temporary directory. The directory lives for the whole
    // run, so each test must use a name of its own.
    QString fresh(const QString &name) const { return m_dir.filePath(name); }
    std::unique_ptr<StandinSession> openDemo() const;

    QTemporaryDir m_dir;
    // This is the demo database built once in initTestCase and read, never written, by every demo
    // test.
    QString m_demo;
};

void TestStandinInit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_demo = fresh(QStringLiteral("demo.db"));
    StdoutCapture capture;
    // The demo is built once for all demo tests, with its printed paths captured so they do not
    // mix into the test log.
    QCOMPARE(dbInit({m_demo, QStringLiteral("--demo")}), 0);
}

void TestStandinInit::init()
{
    // The installation settings are deleted before each test, so every test starts with no role
    // password, as initMakesUpTheRolePasswordWhenMissing checks.
    QFile::remove(agregar::InstallationSettings::filePath());
}

std::unique_ptr<StandinSession> TestStandinInit::openDemo() const
{
    // The generated password is read from the demo's .conn block. If the block is missing this
    // returns null, so the callers' QVERIFY(session) fails instead of dereferencing.
    QFile file(m_demo + QStringLiteral(".conn"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QString password = readBlockPassword(QString::fromLatin1(file.readAll()));
    // The settings (and with them the role password) are removed before every test.
    return std::make_unique<StandinSession>(m_demo, QStringLiteral("AGREGAR"), password,
                                            StandinSession::Role::NotEnabled);
}

void TestStandinInit::initWritesFilesAndBlock()
{
    const QString path = fresh(QStringLiteral("plain.db"));
    StdoutCapture capture;
    const int rc = dbInit({path});
    const QString printed = QString::fromUtf8(capture.finish());
    QCOMPARE(rc, 0);

    const QString absolute = QFileInfo(path).absoluteFilePath();
    QVERIFY(QFileInfo::exists(absolute));
    for (const QString &schema : standin::schemaNames())
        QVERIFY2(QFileInfo::exists(absolute + u'.' + schema), qPrintable(schema));

    QFile conn(absolute + QStringLiteral(".conn"));
    QVERIFY(conn.open(QIODevice::ReadOnly));
    const QByteArray bytes = conn.readAll();
    // The block must be exactly these four CRLF lines: the escaped absolute server path, the
    // AGREGAR user, a 20-character alphanumeric password, and company 1.
    const QRegularExpression layout(QStringLiteral("^SERVER NAME=sqlite:%1\r\nUSER NAME=AGREGAR\r\n"
                                                   "PASSWORD=[A-Za-z0-9]{20}\r\nDEFAULT COMPANY=1\r\n$")
                                        .arg(QRegularExpression::escape(absolute)));
    QVERIFY2(layout.match(QString::fromLatin1(bytes)).hasMatch(), bytes.constData());
#if !defined(Q_OS_WIN)
    // (Modes exist on POSIX systems only.)
    const QFileDevice::Permissions permissions = conn.permissions();
    QVERIFY(permissions.testFlag(QFileDevice::ReadOwner) && permissions.testFlag(QFileDevice::WriteOwner));
    // Only owner bits may be set on the block, which holds the password.
    QCOMPARE(permissions & kGroupAndOthers, QFileDevice::Permissions());
    // The server file holds the login hashes.
    QCOMPARE(QFile::permissions(absolute) & kGroupAndOthers, QFileDevice::Permissions());
#endif

    const QString password = readBlockPassword(QString::fromLatin1(bytes));
    QVERIFY(printed.contains(absolute));
    QVERIFY(printed.contains(absolute + QStringLiteral(".conn")));
    // Paths are printed, but neither the block's password nor the role password may appear on
    // stdout.
    QVERIFY(!printed.contains(password));
    QVERIFY(!printed.contains(agregar::InstallationSettings::rolePassword()));

    // The block's login works and the new stand-in holds no data.
    StandinSession session(absolute, QStringLiteral("AGREGAR"), password);
    // The new database holds exactly one login, the one the block names.
    QCOMPARE(session.scalar(QStringLiteral("SELECT count(*) FROM main.standin_login")).toInt(), 1);
    for (const char *table : {"vanto_fis.empresa", "vanto_ven.v_relacao_faturamento", "vanto_ven.produto",
                              "vanto_ven.produto_agregar", "vanto_mat.nota_entrada", "vanto_fin.cliente"})
        QCOMPARE(session.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    // The permission function answers 1 for company 5, which no row of the empty database holds.
    QCOMPARE(session.scalar(QStringLiteral("SELECT vanto_permissao_empresa(5)")).toInt(), 1);
}

void TestStandinInit::initMakesUpTheRolePasswordWhenMissing()
{
    const QString path = fresh(QStringLiteral("role.db"));
    QVERIFY(agregar::InstallationSettings::rolePassword().isEmpty());
    StdoutCapture capture;
    QCOMPARE(dbInit({path}), 0);
    capture.finish();
    const QString role = agregar::InstallationSettings::rolePassword();
    // A made-up role password is 29 upper-case letters or digits, and the settings file that
    // stores it is readable by the owner only.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(role).hasMatch(), qPrintable(role));
#if !defined(Q_OS_WIN)
    QCOMPARE(QFile::permissions(agregar::InstallationSettings::filePath()) & kGroupAndOthers,
             QFileDevice::Permissions());
#endif

    standin::addLogin(path, QStringLiteral("tester"), QStringLiteral("x"));
    StandinSession session(path, QStringLiteral("tester"), QStringLiteral("x"));
    // Setting the role with the stored password works, so init gave the database the same password
    // it wrote to the settings.
    QCOMPARE(session.errorOf(agregar::HostCall::setRole(agregar::SqlDialect::Standin, role)), QString());
}

void TestStandinInit::initKeepsTheInstallationRolePassword()
{
    const auto role = QStringLiteral("ROLEPASSWORD0123456789ABCDEF");
    agregar::InstallationSettings::setRolePassword(role);
    const QString path = fresh(QStringLiteral("kept.db"));
    // createDatabase returns the absolute path of the block it wrote. A role password set
    // beforehand must come through unchanged, not be replaced.
    QCOMPARE(standin::createDatabase(path, {}), QFileInfo(path).absoluteFilePath() + QStringLiteral(".conn"));
    QCOMPARE(agregar::InstallationSettings::rolePassword(), role);

    standin::addLogin(path, QStringLiteral("tester"), QStringLiteral("x"));
    StandinSession session(path, QStringLiteral("tester"), QStringLiteral("x"));
    QCOMPARE(session.errorOf(agregar::HostCall::setRole(agregar::SqlDialect::Standin, role)), QString());
    // A role password that differs only in its last character is refused with Oracle's role error.
    QCOMPARE(session.errorOf(QStringLiteral("SELECT standin_set_role('VANTO_USER', 'ROLEPASSWORD0123456789ABCDEG')")),
             QStringLiteral("ORA-01979: missing or invalid password for role 'VANTO_USER'"));
}

// The block names the server in the installation's code page (windows-1252 here): a path
// it cannot hold would connect nowhere.
void TestStandinInit::initRefusesAPathTheCodePageCannotHold()
{
    QTemporaryDir dir;
    // í has a windows-1252 byte but ŝ has none. The refusal must create no file at all, while the
    // path with only í is accepted.
    const QString path = dir.filePath(QStringLiteral("frigorífico-ŝ.db"));
    const ProgramRun refused =
        ProgramRun::of(QStringLiteral("agregar"), {QStringLiteral("db"), QStringLiteral("init"), path});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("não pode ser escrito na página de código windows-1252")),
             qPrintable(refused.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // Accents the code page holds are fine.
    const ProgramRun accepted =
        ProgramRun::of(QStringLiteral("agregar"),
                       {QStringLiteral("db"), QStringLiteral("init"), dir.filePath(QStringLiteral("frigorífico.db"))});
    QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.err));
}

void TestStandinInit::initNeverWritesOver_data()
{
    QTest::addColumn<QString>("existing"); // suffix of the file already there
    // An empty suffix stands for the main database file itself.
    QTest::newRow("main file") << "";
    QTest::newRow("schema file") << ".vanto_ven";
    QTest::newRow("connection block") << ".conn";
}

void TestStandinInit::initNeverWritesOver()
{
    QFETCH(QString, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.db"));
    {
        QFile file(path + existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    StdoutCapture out;
    StdoutCapture err(stderr);
    QCOMPARE(dbInit({path}), 1);
    QVERIFY(err.finish().contains("já existe"));
    out.finish();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("taken.db") + existing});
    QFile file(path + existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
}

void TestStandinInit::usage_data()
{
    QTest::addColumn<QStringList>("args"); // after "agregar db"; @ stands for a path
    QTest::addColumn<QString>("invocation");
    QTest::addColumn<QString>("problem");
    QTest::newRow("nothing") << QStringList{} << "agregar db"
                             << "falta o comando: init";
    QTest::newRow("other command") << QStringList{"drop", "@"} << "agregar db"
                                   << "comando desconhecido 'drop'";
    QTest::newRow("no path") << QStringList{"init"} << "agregar db init"
                             << "falta o argumento PATH";
    QTest::newRow("two paths") << QStringList{"init", "@", "@2"} << "agregar db init"
                               << "argumento inesperado '@2'";
    QTest::newRow("scale without demo") << QStringList{"init", "@", "--scale", "2"} << "agregar db init"
                                        << "--scale só vale com --demo";
    QTest::newRow("scale zero") << QStringList{"init", "@", "--demo", "--scale", "0"} << "agregar db init"
                                << "--scale precisa de um número inteiro de pelo menos 1";
    // The largest int parses as a number but is outside the allowed range of 1 to 1000.
    QTest::newRow("scale too large") << QStringList{"init", "@", "--demo", "--scale", "2147483647"} << "agregar db init"
                                     << "--scale vai de 1 a 1000";
    QTest::newRow("scale not a number") << QStringList{"init", "@", "--demo", "--scale", "x"} << "agregar db init"
                                        << "--scale precisa de um número inteiro de pelo menos 1";
    QTest::newRow("scale without value") << QStringList{"init", "@", "--demo", "--scale"} << "agregar db init"
                                         << "--scale precisa de um valor";
    // --demo right after --scale is taken as a missing value, not as the value.
    QTest::newRow("option taken for a value") << QStringList{"init", "@", "--scale", "--demo"} << "agregar db init"
                                              << "--scale precisa de um valor";
    QTest::newRow("scale twice") << QStringList{"init", "@", "--demo", "--scale", "2", "--scale", "3"}
                                 << "agregar db init"
                                 << "--scale foi informada mais de uma vez";
    QTest::newRow("unknown option") << QStringList{"init", "@", "--force"} << "agregar db init"
                                    << "opção desconhecida '--force'";
}

void TestStandinInit::usage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, invocation);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.db"));
    // Each @ becomes the temporary path, so "@2" becomes that path followed by 2, a second
    // distinct argument.
    for (QString &arg : args)
        arg.replace(u'@', path);
    problem.replace(u'@', path);
    const ProgramRun r = ProgramRun::of(QStringLiteral("agregar"), QStringList{QStringLiteral("db")} + args);
    // Every usage error exits with 2, prints the standard usage text on stderr, writes nothing to
    // stdout and creates nothing.
    QCOMPARE(r.err, ProgramRun::usageError(invocation, problem));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.exitCode, 2);
    QVERIFY(QDir(dir.path()).isEmpty());
}

// On stdout, a line for the argument and each option; nothing created.
void TestStandinInit::help()
{
    QTemporaryDir dir;
    const ProgramRun r =
        ProgramRun::of(QStringLiteral("agregar"),
                       {QStringLiteral("db"), QStringLiteral("init"), dir.filePath(QStringLiteral("h.db")),
                        QStringLiteral("--demo"), QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    const QStringList lines = r.out.split(u'\n');
    // The first line is the synopsis, and the loop below finds the argument and each option on
    // exactly one line.
    QCOMPARE(lines.first(), QStringLiteral("Usage: agregar db init PATH [--demo] [--scale N]"));
    for (const char *start : {"  PATH ", "  --demo ", "  --scale N ", "  -h, --help "}) {
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&](const QString &line) { return line.startsWith(QLatin1String(start)); });
        QVERIFY2(count == 1, start);
    }
    // --help wins even with a valid path and --demo given: nothing is created.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestStandinInit::schemaHoldsEveryHostColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::newRow("empresa") << "vanto_fis.empresa"
                             << "codigo_empresa, razao_social, nome_fantasia, cgc, uf, logotipo";
    QTest::newRow("cep") << "vanto_fin.cep"
                         << "cep, codigo_cidade";
    QTest::newRow("cidade") << "vanto_fin.cidade"
                            << "id_cidade, uf";
    QTest::newRow("cliente") << "vanto_fin.cliente"
                             << "codigo_cliente, cgc, inscricao_estadual, razao_social, cidade, uf";
    QTest::newRow("fornecedor") << "vanto_mat.fornecedor"
                                << "codigo_fornecedor, cgc, inscricao_estadual, razao_social, cidade, uf";
    QTest::newRow("material") << "vanto_mat.material"
                              << "codigo_material, nome";
    QTest::newRow("nota_entrada") << "vanto_mat.nota_entrada"
                                  << "sequencial_nota_entrada, nota_entrada, id_nota_fiscal, codigo_empresa, "
                                     "codigo_fornecedor, data_emissao, valor_total, situacao";
    QTest::newRow("nota_fiscal") << "vanto_nfe.nota_fiscal"
                                 << "id_nota_fiscal, situacao";
    QTest::newRow("acerto") << "vanto_pec.acerto"
                            << "sequencial_nota_entrada, id_ordem_compra_gado, id_propriedade_rural, cancelado";
    QTest::newRow("especie_gado") << "vanto_pec.especie_gado"
                                  << "id_especie_gado, codigo_material_recebimento";
    QTest::newRow("gta") << "vanto_pec.gta"
                         << "numero_gta, id_recebimento_gado";
    QTest::newRow("item_especie_nota") << "vanto_pec.item_especie_nota"
                                       << "id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, "
                                          "quantidade_cabecas, quantidade, valor_unitario, codigo_natureza_operacao, "
                                          "aliquota_icms";
    QTest::newRow("item_recebimento_gado") << "vanto_pec.item_recebimento_gado"
                                           << "id_item_recebimento_gado, id_recebimento_gado";
    QTest::newRow("lote_abate_curral") << "vanto_pec.lote_abate_curral"
                                       << "id_item_recebimento_gado";
    QTest::newRow("nota_fiscal_produtor") << "vanto_pec.nota_fiscal_produtor"
                                          << "id_ordem_compra_gado, numero_nota_fiscal_produtor";
    QTest::newRow("ordem_compra_gado") << "vanto_pec.ordem_compra_gado"
                                       << "id_ordem_compra_gado, peso_morto, tipo_abate, data_abate";
    QTest::newRow("propriedade_rural") << "vanto_pec.propriedade_rural"
                                       << "id_propriedade_rural, cep";
    QTest::newRow("recebimento_gado") << "vanto_pec.recebimento_gado"
                                      << "id_recebimento_gado, id_ordem_compra_gado";
    QTest::newRow("parametros") << "vanto_ven.parametros"
                                << "codigo_empresa";
    QTest::newRow("produto") << "vanto_ven.produto"
                             << "sequencial_produto, codigo_produto, descricao, codigo_material, id_produto_agregar";
    QTest::newRow("produto_agregar")
        << "vanto_ven.produto_agregar"
        << "id_produto_agregar, codigo_agregar, descricao, especie, tipo, aliquota, sexo, pauta";
    QTest::newRow("v_relacao_faturamento")
        << "vanto_ven.v_relacao_faturamento"
        << "id_item_nota, numero_nota_fiscal, data_faturamento, codigo_empresa, codigo_cliente, "
           "sequencial_produto, situacao, situacao_nota, operacao_categoria, "
           "codigo_natureza_operacao, valor_total_contabil, valor_total_devolvido, valor_icms, "
           "icms_st, quantidade_unitaria, quantidade_devolvida, quantidade_peso, peso_devolvido, "
           "valor_unitario_item, aliquota_icms_nfe";
    QTest::newRow("clausula_in") << "VANTO.CLAUSULA_IN"
                                 << "CHAVE, NUMERO, CARACTER, DATA";
    QTest::newRow("empresas_permitidas") << "vanto.empresas_permitidas"
                                         << "codigo_empresa";
}

void TestStandinInit::schemaHoldsEveryHostColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    const auto session = openDemo();
    QVERIFY(session);
    // WHERE 1 = 0 reads no rows, so only the names are checked: any unknown column or table makes
    // errorOf non-empty.
    QCOMPARE(session->errorOf(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, table)), QString());
}

void TestStandinInit::demoTaxIdsHaveCheckDigits()
{
    const auto session = openDemo();
    QVERIFY(session);
    // Customers with uf 'EX' are left out, since foreign customers need not carry these numbers.
    const QVariantList ids = session->column(QStringLiteral("SELECT cgc FROM vanto_fis.empresa UNION ALL SELECT cgc "
                                                            "FROM vanto_fin.cliente WHERE uf <> 'EX' "
                                                            "UNION ALL SELECT cgc FROM vanto_mat.fornecedor"));
    QVERIFY(ids.size() > 300);
    int persons = 0;
    for (const QVariant &id : ids) {
        const QString digits = id.toString();
        // Eleven digits are checked as a person's number and anything else as a 14-digit company
        // number. At least ten person numbers must be among them.
        if (digits.size() == 11) {
            ++persons;
            QVERIFY2(validCpf(digits), qPrintable(digits));
        } else {
            QVERIFY2(validCnpj(digits), qPrintable(digits));
        }
    }
    QVERIFY(persons > 10);
}

void TestStandinInit::demoRegistrationsAsPeopleTypeThem()
{
    const auto session = openDemo();
    QVERIFY(session);
    const QVariantList registrations = session->column(
        QStringLiteral("SELECT inscricao_estadual FROM vanto_fin.cliente WHERE uf = 'RS' "
                       "UNION ALL SELECT inscricao_estadual FROM vanto_mat.fornecedor WHERE uf = 'RS'"));
    int slashed = 0;
    int punctuated = 0;
    int exempt = 0;
    for (const QVariant &value : registrations) {
        const QString typed = value.toString();
        // ISENTO in any case and with surrounding spaces counts as exempt and has no check digit.
        if (typed.trimmed().compare(QStringLiteral("ISENTO"), Qt::CaseInsensitive) == 0) {
            ++exempt;
            continue;
        }
        // The slashed form is three digits, a slash, then seven digits. Any other dotted or dashed
        // form counts as punctuated, and every form must hold a valid check digit once its
        // punctuation is removed.
        if (QRegularExpression(QStringLiteral("^\\d{3}/\\d{7}$")).match(typed).hasMatch())
            ++slashed;
        else if (typed.contains(u'.') || typed.contains(u'-'))
            ++punctuated;
        QString digits = typed;
        digits.remove(QRegularExpression(QStringLiteral("[./-]")));
        QVERIFY2(validRsRegistration(digits), qPrintable(typed));
    }
    QVERIFY(slashed > 20);
    QVERIFY(punctuated > 5);
    QVERIFY(exempt > 2);
    // At least one of the exempt values must be written exactly, not only in some other case or
    // spacing.
    QVERIFY(registrations.contains(QStringLiteral("ISENTO")));
}

void TestStandinInit::demoMonthHasEveryKindOfRow_data()
{
    // Each statement counts rows of one kind the export's filters tell apart.
    QTest::addColumn<QString>("count");
    // The first plant's sales items and entry invoices of 2026-11, and a further condition.
    const QString sales =
        QStringLiteral("SELECT count(*) FROM vanto_ven.v_relacao_faturamento nf WHERE nf.codigo_empresa = 1 "
                       "AND nf.data_faturamento BETWEEN '2026-11-01 00:00:00' AND '2026-11-30 10:00:00' AND %1");
    const QString entries =
        QStringLiteral("SELECT count(*) FROM vanto_mat.nota_entrada ne WHERE ne.codigo_empresa = 1 "
                       "AND ne.data_emissao BETWEEN '2026-11-01 00:00:00' AND '2026-11-30 10:00:00' AND %1");
    const auto row = [](const char *name, const QString &sql) { QTest::newRow(name) << sql; };

    // The customer-abroad row counts sales to customers whose uf is 'EX'.
    row("customer abroad",
        sales.arg(u"nf.codigo_cliente IN "
                  "(SELECT codigo_cliente FROM vanto_fin.cliente WHERE uf = 'EX')"));
    row("sale not F or I", sales.arg(u"nf.situacao NOT IN ('F','I')"));
    // This counts invoices whose items carry more than one operation code.
    row("sale with two operations",
        sales.arg(u"nf.numero_nota_fiscal IN (SELECT numero_nota_fiscal "
                  "FROM vanto_ven.v_relacao_faturamento GROUP BY numero_nota_fiscal "
                  "HAVING count(DISTINCT codigo_natureza_operacao) > 1)"));
    row("return inside RS", sales.arg(u"nf.operacao_categoria = 'D' AND nf.codigo_natureza_operacao = 1202"));
    row("return from outside", sales.arg(u"nf.operacao_categoria = 'D' AND nf.codigo_natureza_operacao = 2202"));
    // This row and the next need sales at both times of the last day, so the window's end is
    // exercised.
    row("sale at 10:00 on the last day", sales.arg(u"nf.data_faturamento = '2026-11-30 10:00:00'"));
    row("sale at midnight of the last day", sales.arg(u"nf.data_faturamento = '2026-11-30 00:00:00'"));
    row("item without product", sales.arg(u"nf.sequencial_produto IS NULL"));
    row("entry with cancelled NF-e",
        entries.arg(u"ne.id_nota_fiscal IN "
                    "(SELECT id_nota_fiscal FROM vanto_nfe.nota_fiscal WHERE situacao = 'C')"));
    row("entry with denied NF-e",
        entries.arg(u"ne.id_nota_fiscal IN "
                    "(SELECT id_nota_fiscal FROM vanto_nfe.nota_fiscal WHERE situacao = 'D')"));
    row("cancelled settlement",
        entries.arg(u"ne.sequencial_nota_entrada IN "
                    "(SELECT sequencial_nota_entrada FROM vanto_pec.acerto WHERE cancelado <> 0)"));
    row("property outside RS",
        entries.arg(u"ne.sequencial_nota_entrada IN (SELECT a.sequencial_nota_entrada "
                    "FROM vanto_pec.acerto a, vanto_pec.propriedade_rural pr, vanto_fin.cep cp, "
                    "vanto_fin.cidade cd WHERE a.id_propriedade_rural = pr.id_propriedade_rural "
                    "AND pr.cep = cp.cep AND cp.codigo_cidade = cd.id_cidade AND cd.uf <> 'RS')"));
    row("order without producer invoice",
        entries.arg(u"ne.sequencial_nota_entrada IN (SELECT a.sequencial_nota_entrada "
                    "FROM vanto_pec.acerto a WHERE NOT EXISTS (SELECT 1 "
                    "FROM vanto_pec.nota_fiscal_produtor np "
                    "WHERE np.id_ordem_compra_gado = a.id_ordem_compra_gado))"));
    row("entry at 10:00 on the last day", entries.arg(u"ne.data_emissao = '2026-11-30 10:00:00'"));
    row("entry at midnight of the last day", entries.arg(u"ne.data_emissao = '2026-11-30 00:00:00'"));
    // This counts sales to a customer whose tax id matches a supplier that also has an entry
    // invoice for company 1 in the month.
    row("partner both customer and producer",
        sales.arg(u"nf.codigo_cliente IN (SELECT c.codigo_cliente FROM vanto_fin.cliente c, "
                  "vanto_mat.fornecedor f, vanto_mat.nota_entrada ne WHERE c.cgc = f.cgc "
                  "AND ne.codigo_fornecedor = f.codigo_fornecedor AND ne.codigo_empresa = 1 "
                  "AND ne.data_emissao BETWEEN '2026-11-01 00:00:00' AND '2026-11-30 00:00:00')"));
    // This counts cattle orders linked to more than one producer invoice.
    row("order with two producer invoices",
        QStringLiteral("SELECT count(*) FROM (SELECT id_ordem_compra_gado "
                       "FROM vanto_pec.nota_fiscal_produtor "
                       "GROUP BY id_ordem_compra_gado HAVING count(*) > 1)"));
    row("cattle in pens with GTA",
        QStringLiteral("SELECT count(*) FROM vanto_pec.gta g, vanto_pec.recebimento_gado r, "
                       "vanto_pec.item_recebimento_gado ir, vanto_pec.lote_abate_curral lc "
                       "WHERE g.id_recebimento_gado = r.id_recebimento_gado "
                       "AND r.id_recebimento_gado = ir.id_recebimento_gado "
                       "AND ir.id_item_recebimento_gado = lc.id_item_recebimento_gado"));
    row("cattle not in pens",
        QStringLiteral("SELECT count(*) FROM vanto_pec.item_recebimento_gado ir "
                       "WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.lote_abate_curral lc "
                       "WHERE lc.id_item_recebimento_gado = ir.id_item_recebimento_gado)"));
    // count(DISTINCT peso_morto) - 1 is positive only when at least two distinct non-null values
    // occur.
    row("dead and live weight",
        QStringLiteral("SELECT count(DISTINCT peso_morto) - 1 FROM vanto_pec.ordem_compra_gado"));
    // This counts companies that have no row in vanto_ven.parametros.
    row("company without parameters",
        QStringLiteral("SELECT count(*) FROM vanto_fis.empresa e WHERE NOT EXISTS (SELECT 1 "
                       "FROM vanto_ven.parametros p WHERE p.codigo_empresa = e.codigo_empresa)"));
    row("second plant with sales",
        QStringLiteral("SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
                       "WHERE codigo_empresa = 2"));
}

void TestStandinInit::demoMonthHasEveryKindOfRow()
{
    QFETCH(QString, count);
    const auto session = openDemo();
    QVERIFY(session);
    // Each kind of row must occur at least once in the demo.
    QVERIFY(session->scalar(count).toInt() > 0);
}

// In November every product sold has an Agregar code, and every raw material received maps to a
// product that has one.
void TestStandinInit::demoNovemberIsFullyMapped()
{
    const auto session = openDemo();
    QVERIFY(session);
    // Products sold in November without an Agregar code.
    QCOMPARE(
        session->scalar(QStringLiteral("SELECT count(*) FROM vanto_ven.v_relacao_faturamento nf, vanto_ven.produto pr "
                                       "WHERE pr.sequencial_produto = nf.sequencial_produto "
                                       "AND pr.id_produto_agregar IS NULL "
                                       "AND nf.data_faturamento < '2026-12-01 00:00:00'")),
        QVariant(0));
    // Raw materials received in November without a product that has a code.
    QCOMPARE(session->scalar(
                 QStringLiteral("SELECT count(*) FROM vanto_mat.nota_entrada ne, vanto_pec.item_especie_nota ie, "
                                "vanto_pec.especie_gado eg "
                                "WHERE ie.sequencial_nota_entrada = ne.sequencial_nota_entrada "
                                "AND eg.id_especie_gado = ie.id_especie_gado "
                                "AND ne.data_emissao < '2026-12-01 00:00:00' "
                                "AND NOT EXISTS (SELECT 1 FROM vanto_ven.produto pr "
                                "WHERE pr.codigo_material = eg.codigo_material_recebimento "
                                "AND pr.id_produto_agregar IS NOT NULL)")),
             QVariant(0));
    QVERIFY(session->scalar(QStringLiteral("SELECT count(*) FROM vanto_ven.produto_agregar")).toInt() > 25);
}

// In December there must be products sold without a code and raw materials with no product at all.
void TestStandinInit::demoDecemberLacksCodes()
{
    const auto session = openDemo();
    QVERIFY(session);
    const QVariant unmapped = session->scalar(
        QStringLiteral("SELECT count(*) FROM vanto_ven.v_relacao_faturamento nf, vanto_ven.produto pr "
                       "WHERE pr.sequencial_produto = nf.sequencial_produto AND pr.id_produto_agregar IS NULL "
                       "AND nf.data_faturamento >= '2026-12-01 00:00:00'"));
    QVERIFY(unmapped.toInt() > 0);
    const QVariant withoutProduct = session->scalar(
        QStringLiteral("SELECT count(*) FROM vanto_mat.nota_entrada ne, vanto_pec.item_especie_nota ie, "
                       "vanto_pec.especie_gado eg "
                       "WHERE ie.sequencial_nota_entrada = ne.sequencial_nota_entrada "
                       "AND eg.id_especie_gado = ie.id_especie_gado "
                       "AND ne.data_emissao >= '2026-12-01 00:00:00' "
                       "AND NOT EXISTS (SELECT 1 FROM vanto_ven.produto pr "
                       "WHERE pr.codigo_material = eg.codigo_material_recebimento)"));
    QVERIFY(withoutProduct.toInt() > 0);
}

void TestStandinInit::demoNumbers_data()
{
    // Each statement counts the rows that break a rule of the demo's numbers.
    QTest::addColumn<QString>("violations");
    // The statements are read as UTF-8 and each must count 0 breaking rows.
    const auto row = [](const char *name, const char *sql) { QTest::newRow(name) << QString::fromUtf8(sql); };
    // Rows without a product are left out, so the 1 to 10 bound counts product items only.
    row("1 to 10 items per sales invoice (plus freight)",
        "SELECT count(*) FROM (SELECT id_nota, count(*) n FROM vanto_ven.v_relacao_faturamento "
        "WHERE sequencial_produto IS NOT NULL GROUP BY id_nota) WHERE n NOT BETWEEN 1 AND 10");
    // Each value times 100 must lie within 1e-6 of a whole number, which allows for binary
    // floating point.
    row("kilograms with two decimals",
        "SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
        "WHERE abs(quantidade_peso * 100 - round(quantidade_peso * 100)) > 1e-6 "
        "OR abs(peso_devolvido * 100 - round(peso_devolvido * 100)) > 1e-6");
    // Operation 7101 must carry rate 0, and every other operation rate 12 or 17.
    row("rates 12 and 17, none on exports",
        "SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
        "WHERE NOT ((codigo_natureza_operacao = 7101 AND aliquota_icms_nfe = 0) "
        "OR (codigo_natureza_operacao <> 7101 AND aliquota_icms_nfe IN (12, 17)))");
    // The second condition compares two truth values: category D must go with exactly the codes
    // 1202 and 2202.
    row("operation codes",
        "SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
        "WHERE codigo_natureza_operacao NOT IN (5101, 5102, 6101, 7101, 1202, 2202) "
        "OR (operacao_categoria = 'D') <> (codigo_natureza_operacao IN (1202, 2202))");
    // The GLOB pattern matches any text holding a non-digit, so only all-digit text passes.
    row("invoice numbers are numeric text",
        "SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
        "WHERE typeof(numero_nota_fiscal) <> 'text' OR numero_nota_fiscal GLOB '*[^0-9]*'");
    row("1 to 3 species per cattle invoice",
        "SELECT count(*) FROM (SELECT sequencial_nota_entrada, count(*) n "
        "FROM vanto_pec.item_especie_nota GROUP BY sequencial_nota_entrada) "
        "WHERE n NOT BETWEEN 1 AND 3");
    row("whole head counts, CFOP 1101",
        "SELECT count(*) FROM vanto_pec.item_especie_nota WHERE quantidade_cabecas < 1 "
        "OR quantidade_cabecas <> round(quantidade_cabecas) OR codigo_natureza_operacao <> 1101");
    // An entry's total may differ from the sum of its items' totals by at most half a cent.
    row("entry totals are their items",
        "SELECT count(*) FROM vanto_mat.nota_entrada ne "
        "WHERE abs(ne.valor_total - (SELECT sum(valor_total) FROM vanto_pec.item_especie_nota ie "
        "WHERE ie.sequencial_nota_entrada = ne.sequencial_nota_entrada)) > 0.005");
    // Dates must be text at a whole hour in November or December.
    row("dates as text",
        "SELECT count(*) FROM vanto_ven.v_relacao_faturamento "
        "WHERE data_faturamento NOT GLOB '2026-1[12]-[0-3][0-9] [0-2][0-9]:00:00'");
}

void TestStandinInit::demoNumbers()
{
    QFETCH(QString, violations);
    const auto session = openDemo();
    QVERIFY(session);
    QCOMPARE(session->scalar(violations).toInt(), 0);
}

void TestStandinInit::demoLogoIsABitmap()
{
    const auto session = openDemo();
    QVERIFY(session);
    const QString logo = QStringLiteral("SELECT logotipo FROM vanto_fis.empresa WHERE codigo_empresa = ?");
    const QByteArray bitmap = session->scalar(logo, {1}).toByteArray();
    // The logo must begin with the BMP signature "BM" and decode as a BMP image. Company 2 has no
    // logo.
    QVERIFY(bitmap.startsWith("BM"));
    QVERIFY(!QImage::fromData(bitmap, "BMP").isNull());
    QVERIFY(session->scalar(logo, {2}).isNull());
}

void TestStandinInit::demoJoinsUseIndexes_data()
{
    // The statements the export really runs.
    QTest::addColumn<QString>("query");
    // The rows are every export file's statement plus the two product checks.
    for (const ExportFile file : kAllExportFiles)
        QTest::newRow(qPrintable(exportLayout(file).fileName)) << ExportQueries::source(file);
    QTest::newRow("raw material check") << ExportQueries::Q_ValidaProdutosMateriaPrima();
    QTest::newRow("Agregar code check") << ExportQueries::Q_ValidaProdutosAgregar();
}

void TestStandinInit::demoJoinsUseIndexes()
{
    QFETCH(QString, query);
    const auto session = openDemo();
    QVERIFY(session);
    const QStringList plan = [&] {
        QStringList lines;
        QSqlQuery explain(session->db());
        QStringList names;
        // Named parameters become positional ones, and names lists them in order of appearance.
        // Binding follows that order, and a name the hash lacks binds a null QVariant.
        const QString positional = agregar::namedToPositional(query, names);
        if (!explain.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + positional)) {
            qWarning() << explain.lastError().text();
            return lines;
        }
        const QHash<QString, QVariant> november{{QStringLiteral("codigo_empresa"), 1},
                                                {QStringLiteral("data_ini"), QStringLiteral("2026-11-01 00:00:00")},
                                                {QStringLiteral("data_fim"), QStringLiteral("2026-11-30 00:00:00")}};
        for (const QString &name : names)
            explain.addBindValue(november.value(name));
        if (!explain.exec())
            qWarning() << explain.lastError().text();
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text.
        while (explain.next())
            lines << explain.value(3).toString();
        return lines;
    }();
    QVERIFY(!plan.isEmpty());
    // No table of the host is read whole; derived tables and subqueries are the
    // statement's own rows, and an index-only scan reads no table row.
    static const QRegularExpression tableScan(QStringLiteral("^SCAN (?!\\(subquery)\\w+$"));
    // A scan of the name t is allowed even when it matches tableScan.
    static const QRegularExpression derived(QStringLiteral("^SCAN t$"));
    for (const QString &line : plan)
        QVERIFY2(!tableScan.match(line).hasMatch() || derived.match(line).hasMatch(), qPrintable(plan.join(u'\n')));
}

void TestStandinInit::demoIsDeterministicAndScales()
{
    const QString twice = fresh(QStringLiteral("twice.db"));
    const QString doubled = fresh(QStringLiteral("doubled.db"));
    // The two builds use scale 1 and scale 2, with demo rows.
    standin::createDatabase(twice, {true, 1});
    standin::createDatabase(doubled, {true, 2});
    // The digest joins counts and sums of sales and cattle items with every supplier's tax id and
    // registration, so any change in the generated data changes the text.
    const QString digest =
        QStringLiteral("SELECT (SELECT count(*) || '/' || sum(valor_total_item) || '/' || sum(quantidade_peso) "
                       "        || '/' || max(numero_nota_fiscal) FROM vanto_ven.v_relacao_faturamento) "
                       "|| '|' || (SELECT count(*) || '/' || sum(quantidade) || '/' || sum(quantidade_cabecas) "
                       "           FROM vanto_pec.item_especie_nota) "
                       "|| '|' || (SELECT group_concat(cgc || inscricao_estadual) FROM vanto_mat.fornecedor)");
    const auto demo = openDemo();
    QVERIFY(demo);
    QFile conn(twice + QStringLiteral(".conn"));
    QVERIFY(conn.open(QIODevice::ReadOnly));
    StandinSession again(twice, QStringLiteral("AGREGAR"), readBlockPassword(QString::fromLatin1(conn.readAll())),
                         StandinSession::Role::NotEnabled);
    // A fresh scale-1 build must give the same digest as the demo built in initTestCase, so
    // generation is the same on every run.
    QCOMPARE(again.scalar(digest).toString(), demo->scalar(digest).toString());

    const QString november = QStringLiteral(" WHERE %1 < '2026-12-01 00:00:00'");
    const QString rows = QStringLiteral("SELECT count(*) FROM vanto_ven.v_relacao_faturamento")
        + november.arg(QStringLiteral("data_faturamento"));
    const QString items = QStringLiteral("SELECT count(*) FROM vanto_pec.item_especie_nota ie JOIN "
                                         "vanto_mat.nota_entrada ne USING (sequencial_nota_entrada)")
        + november.arg(QStringLiteral("ne.data_emissao"));
    const int rows1 = demo->scalar(rows).toInt();
    const int items1 = demo->scalar(items).toInt();
    // At scale 1 November holds about 10000 sales rows and 2000 cattle items, each within 1
    // percent.
    QVERIFY2(rows1 >= 9900 && rows1 <= 10100, qPrintable(QString::number(rows1)));
    QVERIFY2(items1 >= 1980 && items1 <= 2020, qPrintable(QString::number(items1)));
    QFile conn2(doubled + QStringLiteral(".conn"));
    QVERIFY(conn2.open(QIODevice::ReadOnly));
    StandinSession big(doubled, QStringLiteral("AGREGAR"), readBlockPassword(QString::fromLatin1(conn2.readAll())),
                       StandinSession::Role::NotEnabled);
    const int rows2 = big.scalar(rows).toInt();
    const int items2 = big.scalar(items).toInt();
    // Scale 2 must double both November counts, to within the same 1 percent.
    QVERIFY2(rows2 >= 19800 && rows2 <= 20200, qPrintable(QString::number(rows2)));
    QVERIFY2(items2 >= 3960 && items2 <= 4040, qPrintable(QString::number(items2)));
}

QTEST_GUILESS_MAIN(TestStandinInit)
#include "tst_standin_init.moc"
