/*
 * Exercises the library session against a database that StandinFixture provides. The tests cover
 * connecting from a settings block, choosing the server kind from the server name, the current
 * company, role passwords, named parameters, the key table vanto.clausula_in, company logos and
 * the clocks. Each test builds its own fixture and connects through fixture.connect, with either a
 * block from blockWith or no block. It then checks state through global functions such as
 * EmpresaAtual, or through fixture.scalar queries. Global_Library is a process-wide object whose
 * connection state carries across calls, so the refusal tests also check whether a failed step
 * leaves it connected or closed.
 */
#include "support/StandinFixture.h"

#include "session/Clock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/InstallationSettings.h"
#include "session/Query.h"
#include "session/Rotinas7.h"
#include "session/ServerKinds.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <limits>

using namespace agregar;
using agregar::test::StandinFixture;

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // DEFAULT COMPANY sets the company on connect and SetEmpresa replaces it for the session.
    // close followed by open reads the block again, so 3 is lost and 7 returns.
    void companyFollowsBlockThenSetEmpresaThenReopen()
    {
        StandinFixture fixture;
        fixture.connect(fixture.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7")));
        QCOMPARE(EmpresaAtual(), QVariant::fromValue<qint32>(7));
        Global_Library->SetEmpresa(3);
        QCOMPARE(EmpresaAtual(), QVariant::fromValue<qint32>(3));
        Global_Library->close();
        Global_Library->open();
        QCOMPARE(EmpresaAtual(), QVariant::fromValue<qint32>(7));
    }

    // In each row DEFAULT COMPANY can't be read as a number. Connecting must still succeed, and
    // the company then becomes 0.
    void defaultCompanyThatIsNoNumberGivesZero_data()
    {
        QTest::addColumn<QString>("value"); // null: the line is left out
        QTest::newRow("missing") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("not a number") << QStringLiteral("sete");
    }
    void defaultCompanyThatIsNoNumberGivesZero()
    {
        QFETCH(QString, value);
        StandinFixture fixture;
        fixture.connect(fixture.blockWith(QStringLiteral("DEFAULT COMPANY"), value));
        QVERIFY(Global_Library->connected());
        QCOMPARE(EmpresaAtual(), QVariant::fromValue<qint32>(0));
    }

    // The message must carry the server's error code but never the password that was tried, and
    // the failure must leave no open connection.
    void wrongPasswordLeavesTheConnectionClosed()
    {
        StandinFixture fixture;
        const QString password = QStringLiteral("WrongPass=123");
        try {
            fixture.connect(fixture.blockWith(QStringLiteral("PASSWORD"), password));
            QFAIL("a wrong password connected");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("ORA-01017")), qPrintable(e.message()));
            QVERIFY(!e.message().contains(password));
        }
        QVERIFY(!Global_Library->connected());
    }

    void missingServerIsRefusedAndNotCreated()
    {
        StandinFixture fixture;
        // The sqlite: prefix picks the QSQLITE driver, which by default would create a missing
        // file. The check that the file still doesn't exist proves the session refused it without
        // opening it.
        const QString missing = fixture.folder() + QStringLiteral("/nothing-here.db");
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            fixture.connect(fixture.blockWith(QStringLiteral("SERVER NAME"), QStringLiteral("sqlite:") + missing)));
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(!Global_Library->connected());
    }

    // A name with no known prefix goes to the QOCI driver, which this machine lacks, so the
    // message names that driver and the server. An empty or absent SERVER NAME gets its own
    // message instead.
    void oracleWithoutItsDriverSaysSo_data()
    {
        QTest::addColumn<QString>("server"); // null: no SERVER NAME line
        QTest::addColumn<QString>("message");
        QTest::newRow("Oracle name")
            << "PRODUCAO"
            << "O driver Oracle do Qt (QOCI) não está instalado neste computador: não é possível conectar a \"PRODUCAO\".";
        QTest::newRow("empty")
            << ""
            << "A configuração da conexão não informa o servidor: \"SERVER NAME\" falta ou está vazio.";
        QTest::newRow("missing")
            << QString() << "A configuração da conexão não informa o servidor: \"SERVER NAME\" falta ou está vazio.";
    }
    void oracleWithoutItsDriverSaysSo()
    {
        QFETCH(QString, server);
        QFETCH(QString, message);
        StandinFixture fixture;
        try {
            fixture.connect(fixture.blockWith(QStringLiteral("SERVER NAME"), server));
            QFAIL("connected to Oracle without a driver");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // The server name alone picks the server, its Qt driver and its dialect.
    void serverNameChoosesTheServerKind_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("oracleDialect");
        // A bare name and an easy-connect string both lack a prefix, so the whole name is the
        // location and the driver is QOCI.
        QTest::newRow("TNS alias") << "PRODUCAO"
                                   << "QOCI"
                                   << "PRODUCAO" << true;
        QTest::newRow("easy connect") << "//db01:1521/ERP"
                                      << "QOCI"
                                      << "//db01:1521/ERP" << true;
        // odbc: is cut off, and the rest goes to QODBC as either a data source name or a full
        // connection string, still with Oracle's dialect.
        QTest::newRow("ODBC data source") << "odbc:ERP_PROD"
                                          << "QODBC"
                                          << "ERP_PROD" << true;
        QTest::newRow("ODBC connection string") << "odbc:DRIVER={Oracle in OraClient19Home1};DBQ=db01:1521/ERP"
                                                << "QODBC"
                                                << "DRIVER={Oracle in OraClient19Home1};DBQ=db01:1521/ERP" << true;
        // sqlite: selects QSQLITE and a dialect other than Oracle's.
        QTest::newRow("stand-in") << "sqlite:/srv/erp/host.db"
                                  << "QSQLITE"
                                  << "/srv/erp/host.db" << false;
    }
    void serverNameChoosesTheServerKind()
    {
        QFETCH(QString, server);
        QFETCH(QString, driver);
        QFETCH(QString, location);
        QFETCH(bool, oracleDialect);
        StandinFixture fixture; // registers the stand-in's kind
        const ServerKind &kind = ServerKinds::forServerName(server);
        QCOMPARE(kind.driverName, driver);
        // The location is the server name without the kind's prefix. For example, 'odbc:ERP_PROD'
        // with prefix 'odbc:' gives 'ERP_PROD', and an empty prefix leaves the name whole.
        QCOMPARE(server.mid(kind.prefix.size()), location);
        QCOMPARE(kind.dialect == SqlDialect::Oracle, oracleDialect);
    }

    // A host switching databases hands over new settings while connected: they take
    // effect; the same settings leave the session as it is.
    void changedSettingsReconnect()
    {
        // The test relies on the two fixtures holding separate databases. first is connected,
        // while second only supplies a block with a different company.
        StandinFixture first;
        StandinFixture second;
        first.connect(first.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7")));
        Global_Library->SetEmpresa(3);
        // Handing over a block equal to the one in use and then calling open must leave the
        // session as it is, so SetEmpresa's 3 survives.
        Global_Library->setParams(
            ConnectionBlock::parse(first.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7"))));
        Global_Library->open();
        QCOMPARE(EmpresaAtual().toInt(), 3); // same settings: untouched
        // Statements run on the data module's connection, now the first database's.
        first.exec(
            QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social) values (5, 'PRIMEIRA')"));
        // Different settings make open reconnect. The company becomes the new block's 5, and the
        // row inserted through the old connection must not appear in the second database.
        Global_Library->setParams(
            ConnectionBlock::parse(second.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("5"))));
        Global_Library->open();
        QCOMPARE(EmpresaAtual().toInt(), 5);
        QCOMPARE(
            second.scalar(QStringLiteral("select count(*) from vanto_fis.empresa where codigo_empresa = 5")).toInt(),
            0);
    }

    // Only whole numbers that fit in 32 bits are company codes. 2147483648.0 is 2^31, one past the
    // largest qint32, so it must be refused just like NaN, infinity, 1e300 and 2.5.
    void companyCodesOutOfRangeAreRefused_data()
    {
        QTest::addColumn<double>("code");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("fraction") << 2.5;
        QTest::newRow("past 32 bits") << 2147483648.0;
    }
    void companyCodesOutOfRangeAreRefused()
    {
        QFETCH(double, code);
        StandinFixture fixture;
        fixture.connect(fixture.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, Global_Library->SetEmpresa(code));
        // A refused code leaves the company the block set, 7.
        QCOMPARE(EmpresaAtual().toInt(), 7);
    }

    // A refused role leaves the connection open. The password is joined into SET ROLE,
    // so anything but A-Z and 0-9 is refused before it reaches the database; neither
    // message echoes the password.
    void refusedRolePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // A well-formed but wrong password reaches the database, so the server's error code is
        // expected. The other rows fail the form check first and get the library's own message.
        QTest::newRow("wrong") << "NOTTHEROLEPASSWORD1"
                               << "ORA-01979";
        QTest::newRow("quotes") << "X') OR ('1'='1"
                                << "letras maiúsculas e dígitos";
        // Oracle reads neither unquoted as a password.
        QTest::newRow("a leading digit") << "1NOTTHEROLEPASSWORD"
                                         << "letras maiúsculas e dígitos";
        QTest::newRow("a reserved word") << "SELECT"
                                         << "letras maiúsculas e dígitos";
    }
    void refusedRolePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        StandinFixture fixture;
        // The role password is process-wide, so it is saved and the scope guard puts it back when
        // the test ends, even after QFAIL or a failed check.
        const QString right = InstallationSettings::rolePassword();
        const auto restore = qScopeGuard([&] { InstallationSettings::setRolePassword(right); });
        InstallationSettings::setRolePassword(password);
        try {
            // The connection itself must open and only the role step may fail, which is why
            // connected() is still true at the end.
            fixture.connect();
            QFAIL("a refused role password was accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY(!e.message().contains(password));
        }
        QVERIFY(Global_Library->connected());
    }

    // Without a role password the connection says which file should hold it, with the
    // system's own separators.
    void missingRolePasswordNamesTheSettingsFile()
    {
        StandinFixture fixture;
        const QString right = InstallationSettings::rolePassword();
        const auto restore = qScopeGuard([&] { InstallationSettings::setRolePassword(right); });
        // A null QString means no password is configured. The message must then give the settings
        // file path with native separators, for example backslashes on Windows.
        InstallationSettings::setRolePassword(QString());
        try {
            fixture.connect();
            QFAIL("a connection without a role password was accepted");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("A senha do papel da instalação não está definida: falta \"password=\" na seção"
                                    " [role] do arquivo de configurações %1.")
                         .arg(QDir::toNativeSeparators(InstallationSettings::filePath())));
        }
    }

    // The select has three columns, so value and fieldName must refuse any index outside 0 to 2,
    // as well as a column name the query lacks.
    void namedParametersMatchWithoutCase()
    {
        StandinFixture fixture;
        fixture.connect();
        Query query;
        query.setSql(QStringLiteral("select :Valor * 2 as dobro, ':nao_param' as texto, :VALOR as de_novo from dual"));
        // vAlOr binds both :Valor and :VALOR, so dobro is 21 * 2 = 42, while ':nao_param' inside
        // quotes stays text.
        query.bindFloat(QStringLiteral("vAlOr"), 21);
        query.open();
        // Column names are matched regardless of case as well: DOBRO finds dobro.
        QCOMPARE(query.value(QStringLiteral("DOBRO")).toDouble(), 42.0);
        QCOMPARE(query.value(QStringLiteral("texto")).toString(), QStringLiteral(":nao_param"));
        QCOMPARE(query.value(QStringLiteral("de_novo")).toDouble(), 21.0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.value(QStringLiteral("missing")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.value(3));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.value(-1));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.fieldName(3));
    }

    // Numbers of every width, including float and uchar, go to NUMERO; dates and date-times go to
    // DATA; QString and QByteArray text go to CARACTER.
    void keyListTakesEachTypeInItsColumn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::newRow("double") << QVariant(12345.0) << "NUMERO";
        QTest::newRow("int") << QVariant(7) << "NUMERO";
        QTest::newRow("short") << QVariant::fromValue<short>(3) << "NUMERO";
        QTest::newRow("byte") << QVariant::fromValue<uchar>(9) << "NUMERO";
        QTest::newRow("float") << QVariant(2.5f) << "NUMERO";
        QTest::newRow("date") << QVariant(QDate(2026, 11, 30)) << "DATA";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 11, 30), QTime(0, 0))) << "DATA";
        QTest::newRow("string") << QVariant(QStringLiteral("PICANHA")) << "CARACTER";
        QTest::newRow("8-bit string") << QVariant(QByteArray("ACEM")) << "CARACTER";
    }
    void keyListTakesEachTypeInItsColumn()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        StandinFixture fixture;
        fixture.connect();
        // Clearing key 5 first means the counts below can only come from this insert.
        LimpaClausulaIn(5);
        InsereClausulaIn(5, value);
        QCOMPARE(fixture
                     .scalar(QStringLiteral("select count(*) from vanto.clausula_in where chave = 5 and %1 is not null")
                                 .arg(column))
                     .toInt(),
                 1);
        // Exactly one row for the key shows the value was written as a single row.
        QCOMPARE(fixture.scalar(QStringLiteral("select count(*) from vanto.clausula_in where chave = 5")).toInt(), 1);
    }

    // 8-bit text is in the installation's code page, as everything the host hands over.
    void keyListDecodes8BitTextWithTheCodePage()
    {
        StandinFixture fixture;
        fixture.connect();
        LimpaClausulaIn(5);
        // 0xC7 is outside ASCII, so the byte is read through the installation's code page, and the
        // expected CARCAÇA shows how it must come out.
        InsereClausulaIn(5,
                         QVariant(QByteArray("CARCA\xc7"
                                             "A")));
        QCOMPARE(fixture.scalar(QStringLiteral("select caracter from vanto.clausula_in where chave = 5")).toString(),
                 QStringLiteral("CARCAÇA"));
    }

    // bool, an invalid value, a null double, 64-bit and unsigned integers, and lists must all be
    // refused with the same message.
    void keyListRefusesOtherTypes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("null double") << QVariant(QMetaType::fromType<double>());
        QTest::newRow("64-bit integer") << QVariant(qlonglong(1));
        QTest::newRow("unsigned") << QVariant(uint(1));
        QTest::newRow("list") << QVariant(QVariantList{1, 2});
    }
    void keyListRefusesOtherTypes()
    {
        QFETCH(QVariant, value);
        StandinFixture fixture;
        fixture.connect();
        try {
            InsereClausulaIn(6, value);
            QFAIL("an unsupported type was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // The table must still be empty, so a refused value writes nothing.
        QCOMPARE(fixture.scalar(QStringLiteral("select count(*) from vanto.clausula_in")).toInt(), 0);
    }

    void clearingAKeyLeavesTheOthers()
    {
        StandinFixture fixture;
        fixture.connect();
        LimpaClausulaIn(2); // no rows: succeeds, deletes nothing
        InsereClausulaIn(2, 10.0);
        InsereClausulaIn(2, 11.0);
        InsereClausulaIn(3, 12.0);
        // Clearing key 2 removes both of its rows and leaves key 3's row with 12.0.
        LimpaClausulaIn(2);
        QCOMPARE(fixture.scalar(QStringLiteral("select count(*) from vanto.clausula_in where chave = 2")).toInt(), 0);
        QCOMPARE(fixture.scalar(QStringLiteral("select numero from vanto.clausula_in where chave = 3")).toDouble(),
                 12.0);
    }

    // One 8x4 red picture is saved as both BMP and PNG. Only the BMP bytes must come back as an
    // image; a missing logo, junk bytes and the PNG must all give none.
    void logoOfTheCurrentCompany_data()
    {
        QTest::addColumn<QByteArray>("logo"); // null: no logo
        QTest::addColumn<bool>("image");
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        QTest::newRow("bitmap") << bitmap << true;
        QTest::newRow("no logo") << QByteArray() << false;
        QTest::newRow("not an image") << QByteArray("not a picture") << false;
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        picture.save(&pngBuffer, "PNG");
        QTest::newRow("an image, but no bitmap") << png << false;
    }
    void logoOfTheCurrentCompany()
    {
        QFETCH(QByteArray, logo);
        QFETCH(bool, image);
        StandinFixture fixture;
        fixture.connect(fixture.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("4")));
        Query insert;
        insert.setSql(QStringLiteral(
            "insert into vanto_fis.empresa (codigo_empresa, razao_social, logotipo) values (4, 'FRIGORIFICO TESTE', :logo)"));
        // A null QByteArray is bound through bindNull, so the no logo row stores NULL in logotipo.
        if (logo.isNull())
            insert.bindNull(QStringLiteral("logo"));
        else
            insert.bind(QStringLiteral("logo"), logo);
        insert.execSql();
        const std::optional<QImage> got = LogotipoEmpresa();
        QCOMPARE(got.has_value(), image);
        // For the bitmap, the decoded size must match the 8 by 4 picture built in the data
        // function.
        if (image)
            QCOMPARE(got->size(), QSize(8, 4));
    }

    void logoOfACompanyWithoutRowIsNone()
    {
        StandinFixture fixture;
        fixture.connect(fixture.blockWith(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("99")));
        // Company 99 has no row in vanto_fis.empresa, so LogotipoEmpresa must return an empty
        // optional rather than throw.
        QVERIFY(!LogotipoEmpresa().has_value());
    }

    // UsuarioBanco must equal the block's USER NAME in upper case. DataHoraServidor must lie
    // within one minute of local time, counted in days, where 1.0 / 24 / 60 is one minute.
    void userAndServerClock()
    {
        StandinFixture fixture;
        fixture.connect();
        const QString user = ConnectionBlock::parse(fixture.blockText()).value(QStringLiteral("USER NAME"));
        QCOMPARE(UsuarioBanco(), user.toUpper());
        const double local = toDayCount(QDateTime::currentDateTime());
        QVERIFY(qAbs(DataHoraServidor() - local) < 1.0 / 24 / 60);
    }

    // Tests move the workstation's clock; the server's stays where it is.
    void workstationClockShifts()
    {
        StandinFixture fixture;
        fixture.connect();
        {
            // A 4-hour shift must put Clock::now 4/24 of a day ahead of DataHoraServidor, within
            // one minute, which shows the server time did not move with it.
            const ScopedClockShift shift(4 * 3600);
            const double workstation = toDayCount(Clock::now());
            QVERIFY(qAbs(workstation - DataHoraServidor() - 4.0 / 24) < 1.0 / 24 / 60);
        }
        // Once the shift has left scope, the offset is back to 0 and Clock::now agrees with the
        // system clock to within a second.
        QCOMPARE(Clock::offsetSeconds(), 0);
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) <= 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests with a core application only, since no widgets are used.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
