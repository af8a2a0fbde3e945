// What a stand-in session does for the host: login, role, current company, permitted
// companies, the server clock, and refusing what is no stand-in.
#include "StandinSession.h"

#include "export/ExportQueries.h"
#include "session/InstallationSettings.h"
#include "session/SqlDialect.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <sqlite3.h>
#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using agregar::DatabaseError;
using agregar::test::StandinSession;
namespace standin = agregar::standin;

namespace {
// Login created for every test by init and used by open(); the user is stored in upper case.
const auto kUser = QStringLiteral("TESTER");
const auto kPassword = QStringLiteral("Segredo-1");
// Exact message the session's DatabaseError must carry when a login is refused. All rows of
// refusesWrongLogin compare against this string.
const auto kLogonDenied = QStringLiteral("ORA-01017: invalid username/password; logon denied");
const auto kNoSuchServer = QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified");

// Makes the file at target what a row says it is.
using MakeFile = std::function<void(const QString &target)>;

// Constructs a session and destroys it at the end of the try block. Returns the DatabaseError's
// message, or an empty string when connecting succeeded. Exceptions of other types are not caught
// and reach the test.
QString connectError(const QString &path, const QString &user, const QString &password)
{
    try {
        StandinSession session(path, user, password);
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return {};
}
} // namespace

// Registers the std::function type so it can serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(MakeFile)

class TestStandinSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void refusesWhatIsNoStandin_data();
    void refusesWhatIsNoStandin();
    void brokenSchemaFileIsNamed_data();
    void brokenSchemaFileIsNamed();
    void lockedServerSaysSo();
    void refusesWrongLogin_data();
    void refusesWrongLogin();
    void userNameIgnoresCase();
    void roleTakesTheInstallationPassword();
    void roleRefusesOtherPasswords_data();
    void roleRefusesOtherPasswords();
    void nlsParametersRun();
    void currentCompanyBelongsToTheSession();
    void loginWithCompanyList();
    void loginWithEveryCompany();
    void companyListLabelsAsTheExportWindowShowsThem();
    void sysdateFollowsTheServerShift();
    void keyListAnswersHostStatements();
    void codeTableAssignsIds();

private:
    // Each test's server file lives in the fresh temporary folder made by init. Schema files sit
    // beside it, named path() + "." + schema, as brokenSchemaFileIsNamed relies on.
    QString path() const { return m_dir->filePath(QStringLiteral("host.db")); }
    // Connects with the fixture login. The unique_ptr lets a test hold several sessions at once,
    // or close one early by leaving a scoped block.
    std::unique_ptr<StandinSession> open() const { return std::make_unique<StandinSession>(path(), kUser, kPassword); }
    void addCompanies(const StandinSession &session) const;

    // Recreated in init and reset in cleanup, so no data row sees the files of another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStandinSession::init()
{
    // QTest runs init before each test function and before each data row, so every row starts from
    // a newly created database.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The database must exist before addLogin can store the fixture login in it.
    standin::createDatabase(path(), {});
    standin::addLogin(path(), kUser, kPassword);
}

void TestStandinSession::cleanup()
{
    // Deleting the QTemporaryDir removes the folder and the files the test left in it.
    m_dir.reset();
}

void TestStandinSession::addCompanies(const StandinSession &session) const
{
    // The codes 1, 2 and 3 are the ones the permission, list and label tests expect.
    const QString insert = QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (?, ?)");
    session.exec(insert, {1, QStringLiteral("FRIGORÍFICO SANTA ROSA LTDA")});
    session.exec(insert, {2, QStringLiteral("FRIGORÍFICO PAMPA GAÚCHO S.A.")});
    session.exec(insert, {3, QStringLiteral("ABATEDOURO CRUZ ALTA LTDA")});
}

void TestStandinSession::refusesWhatIsNoStandin_data()
{
    QTest::addColumn<QString>("name"); // the file connected to, in the test's folder
    QTest::addColumn<MakeFile>("make");
    // The make function does nothing here, so the target file never exists.
    QTest::newRow("missing file") << "other.db" << MakeFile([](const QString &) {});
    QTest::newRow("text file") << "other.db" << MakeFile([](const QString &target) {
        QFile file(target);
        // A failing QVERIFY returns only from this lambda. The caller therefore checks
        // currentTestFailed after calling make.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SERVER NAME=nothing here\r\n");
    });
    QTest::newRow("other SQLite file") << "other.db" << MakeFile([](const QString &target) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(target);
            QVERIFY(db.open());
            // Produces a valid SQLite file with an unrelated table. Refusing it requires looking
            // at the content, not only the file format.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (a)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    });
}

void TestStandinSession::refusesWhatIsNoStandin()
{
    QFETCH(QString, name);
    QFETCH(MakeFile, make);
    const QString target = m_dir->filePath(name);
    // If make failed inside its lambda, the test stops here instead of connecting to a file that
    // was only half made.
    make(target);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(connectError(target, kUser, kPassword), kNoSuchServer);
}

// A stand-in whose schema file is gone or is no file is broken, not unknown: the message
// names the file and what is wrong with it.
void TestStandinSession::brokenSchemaFileIsNamed_data()
{
    QTest::addColumn<QString>("schema");
    // The list ends with a Portuguese phrase that completes the expected message.
    QTest::addColumn<MakeFile>("make"); // given the schema's file, removed first
    QTest::addColumn<QString>("problem");
    QTest::newRow("gone") << "vanto_pec" << MakeFile([](const QString &) {}) << "não existe";
    QTest::newRow("a folder") << "vanto_ven" << MakeFile([](const QString &target) { QVERIFY(QDir().mkdir(target)); })
                              << "é uma pasta";
#if defined(Q_OS_UNIX)
    QTest::newRow("a FIFO") << "vanto_fis" << MakeFile([](const QString &target) {
        // mkfifo returns 0 on success. It creates a named pipe with owner-only permissions where
        // the schema file was.
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }) << "não é um arquivo comum (é um FIFO)";
#endif
}

void TestStandinSession::brokenSchemaFileIsNamed()
{
    QFETCH(QString, schema);
    QFETCH(MakeFile, make);
    QFETCH(QString, problem);
    // For example, host.db + "." + "vanto_pec" gives host.db.vanto_pec beside the server file.
    const QString file = path() + u'.' + schema;
    // Succeeds only if createDatabase made this file. Removing it also clears the path for make.
    QVERIFY(QFile::remove(file));
    make(file);
    if (QTest::currentTestFailed())
        return;
    // The schema name is upper-cased and the path shown with native separators. For example: O
    // arquivo do esquema VANTO_PEC "…host.db.vanto_pec" não existe.
    QCOMPARE(connectError(path(), kUser, kPassword),
             QStringLiteral("O arquivo do esquema %1 \"%2\" %3.")
                 .arg(schema.toUpper(), QDir::toNativeSeparators(file), problem));
}

// Another writer holding the server file is the database's lock, not a missing server.
void TestStandinSession::lockedServerSaysSo()
{
    // A raw sqlite3 handle outside Qt acts as a second, separate writer on the server file.
    sqlite3 *writer = nullptr;
    QCOMPARE(sqlite3_open(path().toUtf8().constData(), &writer), SQLITE_OK);
    // The guard closes the handle on every exit, including the early return a failed QCOMPARE
    // makes.
    const auto closeWriter = qScopeGuard([writer] { sqlite3_close(writer); });
    // The exclusive transaction holds the file's lock, so the session cannot connect while it
    // lasts.
    QCOMPARE(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The expected text is SQLite's own busy message rather than the missing-server message.
    QCOMPARE(connectError(path(), kUser, kPassword), QStringLiteral("database is locked"));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    // Once the lock is released, the same connect succeeds and connectError returns an empty
    // string.
    QCOMPARE(connectError(path(), kUser, kPassword), QString());
}

void TestStandinSession::refusesWrongLogin_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The rows show that the password comparison is case-sensitive, unlike the user name check.
    // Every row ends in the same logon-denied message.
    QTest::newRow("wrong password") << kUser << "Segredo-2";
    QTest::newRow("password in other case") << kUser << "segredo-1";
    QTest::newRow("empty password") << kUser << "";
    QTest::newRow("unknown user") << "INTRUSO" << kPassword;
    QTest::newRow("empty user") << "" << kPassword;
}

void TestStandinSession::refusesWrongLogin()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QString message = connectError(path(), user, password);
    QCOMPARE(message, kLogonDenied);
}

void TestStandinSession::userNameIgnoresCase()
{
    // A lower-case user name still connects, and select user reports the stored upper-case name.
    StandinSession session(path(), QStringLiteral("tester"), kPassword);
    QCOMPARE(session.scalar(QStringLiteral("select user \"USER\" from dual")).toString(), kUser);
}

void TestStandinSession::roleTakesTheInstallationPassword()
{
    // createDatabase stored the installation's role password (made up when missing).
    const QString rolePassword = agregar::InstallationSettings::rolePassword();
    // The stored role password must be exactly 29 characters, each an upper-case letter or a
    // digit.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(rolePassword).hasMatch());
    // Role::NotEnabled connects without enabling the role, so the package functions fail until
    // setRole runs.
    const StandinSession session(path(), kUser, kPassword, StandinSession::Role::NotEnabled);
    // The host's package is granted through the role: without it, it is not there.
    const QString notDeclared =
        QStringLiteral("ORA-06550: line 1, column 7:\nPLS-00201: identifier 'VANTO.PKG_VANTO' must be declared");
    // A host call's text may already be a full SELECT or only an expression. SELECT is prefixed
    // when it is missing.
    for (const agregar::DialectText *call : {&agregar::HostCall::SetNlsParameters, &agregar::HostCall::GetEmpresa}) {
        const QString text = call->text(agregar::SqlDialect::Standin);
        QCOMPARE(session.errorOf(text.startsWith(u"SELECT") ? text : QStringLiteral("SELECT ") + text), notDeclared);
    }
    QCOMPARE(session.errorOf(QStringLiteral("SELECT vanto_permissao_empresa(1)")), notDeclared);
    // setRole is built with the installation password. The checks before it establish the failing
    // state; the check after it shows the same function now answers without error.
    const QString statement = agregar::HostCall::setRole(agregar::SqlDialect::Standin, rolePassword);
    QCOMPARE(session.errorOf(statement), QString());
    QCOMPARE(session.errorOf(QStringLiteral("SELECT vanto_permissao_empresa(1)")), QString());
}

void TestStandinSession::roleRefusesOtherPasswords_data()
{
    QTest::addColumn<QString>("password");
    // Has the right shape, 29 upper-case letters and digits, but not the stored value.
    QTest::newRow("wrong") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";
    QTest::newRow("lower case") << "lower";
    QTest::newRow("empty") << "";
}

void TestStandinSession::roleRefusesOtherPasswords()
{
    QFETCH(QString, password);
    const auto session = open();
    // A wrong password for the existing role and the right password for an unknown role fail with
    // different messages.
    QCOMPARE(session->errorOf(QStringLiteral("SELECT standin_set_role('VANTO_USER', ?)"), {password}),
             QStringLiteral("ORA-01979: missing or invalid password for role 'VANTO_USER'"));
    QCOMPARE(session->errorOf(QStringLiteral("SELECT standin_set_role('OTHER_ROLE', ?)"),
                              {agregar::InstallationSettings::rolePassword()}),
             QStringLiteral("ORA-01919: role 'OTHER_ROLE' does not exist"));
}

void TestStandinSession::nlsParametersRun()
{
    const auto session = open();
    // Setting the NLS parameters returns no value, so scalar yields a null QVariant.
    QVERIFY(session->scalar(agregar::HostCall::SetNlsParameters.text(agregar::SqlDialect::Standin)).isNull());
}

void TestStandinSession::currentCompanyBelongsToTheSession()
{
    const auto first = open();
    // Two connections are open on the same server file at once.
    const auto second = open();
    const QString get = QStringLiteral("select ") + agregar::HostCall::GetEmpresa.text(agregar::SqlDialect::Standin)
        + QStringLiteral(" EMPRESA from dual");
    const QString set = QStringLiteral("SELECT pkg_vanto_set_empresa(?)");
    QVERIFY(first->scalar(get).isNull());
    // The value is passed as the double 7.0 and read back as qlonglong 7, so the stored company is
    // an integer.
    first->exec(set, {7.0});
    QCOMPARE(first->scalar(get), QVariant(qlonglong(7)));
    // The second connection still has no company: the current company is kept per connection, not
    // in the file.
    QVERIFY(second->scalar(get).isNull());
    second->exec(set, {3});
    QCOMPARE(second->scalar(get).toInt(), 3);
    QCOMPARE(first->scalar(get).toInt(), 7);
    // Passing NULL clears the company again.
    first->exec(set, {QVariant()});
    QVERIFY(first->scalar(get).isNull());
    // The host's statements compare a company column with the package's company.
    addCompanies(*first);
    // With company 2 set, the WHERE clause matches only the second company inserted by
    // addCompanies.
    first->exec(set, {2.0});
    QCOMPARE(first
                 ->scalar(QStringLiteral("SELECT razao_social FROM VANTO_FIS.EMPRESA "
                                         "WHERE CODIGO_EMPRESA = pkg_vanto_get_empresa()"))
                 .toString(),
             QStringLiteral("FRIGORÍFICO PAMPA GAÚCHO S.A."));
}

void TestStandinSession::loginWithCompanyList()
{
    // VENDEDOR may use only companies 1 and 3.
    standin::addLogin(path(), QStringLiteral("vendedor"), QStringLiteral("Vende-3"), {1, 3});
    {
        // Scoped so the fixture session is closed before VENDEDOR connects.
        const auto admin = open();
        addCompanies(*admin);
    }
    StandinSession session(path(), QStringLiteral("VENDEDOR"), QStringLiteral("Vende-3"));
    const QString permission = QStringLiteral("SELECT vanto_permissao_empresa(?)");
    // 1.0 and 3 match permitted codes. 2 is not in the list, 1.5 equals no integer code, and NULL
    // gives 0 rather than NULL.
    QCOMPARE(session.scalar(permission, {1.0}).toInt(), 1);
    QCOMPARE(session.scalar(permission, {2.0}).toInt(), 0);
    QCOMPARE(session.scalar(permission, {3}).toInt(), 1);
    QCOMPARE(session.scalar(permission, {1.5}).toInt(), 0);
    QCOMPARE(session.scalar(permission, {QVariant()}).toInt(), 0);
    // The view lists exactly the permitted codes, and it can be used inside an IN subquery against
    // the company table.
    QCOMPARE(session.column(QStringLiteral("SELECT codigo_empresa FROM vanto.empresas_permitidas ORDER BY 1")),
             (QVariantList{1, 3}));
    QCOMPARE(session.column(QStringLiteral("SELECT e.codigo_empresa FROM vanto_fis.empresa e WHERE e.codigo_empresa IN "
                                           "(SELECT codigo_empresa FROM vanto.empresas_permitidas) ORDER BY 1")),
             (QVariantList{1, 3}));
}

void TestStandinSession::loginWithEveryCompany()
{
    // TESTER was added without a company list, so every company is permitted.
    const auto session = open();
    addCompanies(*session);
    QCOMPARE(session->column(QStringLiteral("SELECT codigo_empresa FROM vanto.empresas_permitidas")),
             (QVariantList{1, 2, 3}));
    // A company added while connected is permitted too.
    session->exec(QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa) VALUES (9)"));
    // Permission is computed from the current company table. A company inserted after connecting
    // is therefore included with no reconnect.
    QCOMPARE(session->scalar(QStringLiteral("SELECT vanto_permissao_empresa(9)")).toInt(), 1);
    QCOMPARE(session->column(QStringLiteral("SELECT codigo_empresa FROM vanto.empresas_permitidas")),
             (QVariantList{1, 2, 3, 9}));
}

void TestStandinSession::companyListLabelsAsTheExportWindowShowsThem()
{
    const auto session = open();
    addCompanies(*session);
    // The export query is wrapped as a subquery so that only its label column is read.
    const QVariantList labels =
        session->column(QStringLiteral("select razao_social from (%1)")
                            .arg(agregar::ExportQueries::qryEmpresa(agregar::SqlDialect::Standin)));
    // Each label is the code, padded to two digits inside parentheses, followed by the company
    // name: 1 gives "( 01) FRIGORÍFICO SANTA ROSA LTDA".
    QCOMPARE(labels,
             (QVariantList{QStringLiteral("( 01) FRIGORÍFICO SANTA ROSA LTDA"),
                           QStringLiteral("( 02) FRIGORÍFICO PAMPA GAÚCHO S.A."),
                           QStringLiteral("( 03) ABATEDOURO CRUZ ALTA LTDA")}));
}

void TestStandinSession::sysdateFollowsTheServerShift()
{
    {
        const auto session = open();
        // The shift is written as text, in seconds, to the settings table. The block closes this
        // session so the next connection reads the new value.
        session->exec(QStringLiteral("UPDATE main.standin_setting SET value = ? "
                                     "WHERE name = 'sysdate_offset_seconds'"),
                      {QStringLiteral("-14400")});
    }
    const auto session = open(); // the shift is read on connecting
    // -14400 seconds is four hours behind the local clock. One second of slack on each side covers
    // the time the query takes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-14400 - 1);
    const QString text = session->scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toString();
    const QDateTime after = QDateTime::currentDateTime().addSecs(-14400 + 1);
    // SYSDATE comes back as text in the form yyyy-MM-dd HH:mm:ss.
    const QDateTime server = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(server >= before && server <= after, qPrintable(text));
}

void TestStandinSession::keyListAnswersHostStatements()
{
    const auto session = open();
    // Key 2 receives the number 15 and the string "0123", and key 3 a date. The line breaks and
    // spacing match the statements as the host writes them.
    session->exec(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( ? , ? )"), {2, 15.0});
    session->exec(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( ? , ? )"),
                  {2, QStringLiteral("0123")});
    session->exec(QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( ? , ? )"),
                  {3, QStringLiteral("2026-11-30 00:00:00")});
    session->exec(
        QStringLiteral("INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto) VALUES (15, '0123')"));
    // The EXISTS subquery links key 2's number 15 to the product whose sequencial is 15.
    QCOMPARE(session->scalar(QStringLiteral("SELECT PR.CODIGO_PRODUTO FROM VANTO_VEN.PRODUTO PR WHERE 1 = 1 AND EXISTS "
                                            "(SELECT 1 FROM "
                                            "VANTO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PR.SEQUENCIAL_PRODUTO)")),
             QVariant(QStringLiteral("0123")));
    QCOMPARE(session->scalar(QStringLiteral("SELECT CARACTER FROM VANTO.CLAUSULA_IN WHERE CHAVE = 2 "
                                            "AND CARACTER IS NOT NULL")),
             QVariant(QStringLiteral("0123")));
    // The host text binds :Chave by name; it is replaced with ? for positional binding. Deleting
    // key 2 removes both of its rows, leaving key 3's single row.
    session->exec(agregar::HostCall::DeleteClausulaIn.text(agregar::SqlDialect::Standin)
                      .replace(QStringLiteral(":Chave"), QStringLiteral("?")),
                  {2});
    QCOMPARE(session->scalar(QStringLiteral("SELECT count(*) FROM VANTO.CLAUSULA_IN")).toInt(), 1);
}

void TestStandinSession::codeTableAssignsIds()
{
    const auto session = open();
    const QString insert = QStringLiteral("INSERT INTO vanto_ven.produto_agregar (codigo_agregar, descricao, "
                                          "especie, tipo, aliquota, sexo, pauta) "
                                          "VALUES (?, ?, 'BOVINO', 'CARNE SEM OSSO', 17, 'AMBOS', ?)");
    // id_produto_agregar is not supplied, so the table has to assign it.
    session->exec(insert, {300105.0, QStringLiteral("PICANHA"), 76.0});
    session->exec(insert, {300106.0, QStringLiteral("ALCATRA"), 47.5});
    const QVariantList ids = session->column(
        QStringLiteral("SELECT id_produto_agregar FROM vanto_ven.produto_agregar ORDER BY codigo_agregar"));
    // Both rows got an id, and the two ids differ.
    QCOMPARE(ids.size(), 2);
    QVERIFY(!ids[0].isNull() && !ids[1].isNull());
    QVERIFY(ids[0] != ids[1]);
}

QTEST_GUILESS_MAIN(TestStandinSession)
#include "tst_standin_session.moc"
