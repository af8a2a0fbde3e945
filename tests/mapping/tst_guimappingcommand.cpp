/*
 * Runs the agregar executable as `gui mapping` with bad arguments, a connection file that does not
 * exist, or an environment with no usable display, and checks the exit code and the standard error
 * text. Each run gets its own fixture, whose connection-file path replaces "@" in the arguments,
 * and a RuntimeFolder that supplies the environment. Argument problems are expected to exit with
 * 2, and file or display failures with 1.
 */
#include "session/widgets/QtTranslation.h"
#include "support/ProgramRun.h"
#include "support/RuntimeFolder.h"
#include "support/StandinFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace agregar::test;

// `agregar gui mapping` refuses what it cannot open before any window shows.
class TestGuiMappingCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The command's application object speaks Qt's Portuguese: so does the one that
    // words the expected messages.
    void initTestCase() { QVERIFY(agregar::installQtTranslation(*QCoreApplication::instance())); }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "@" stands for the stand-in's connection block
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const auto usage = [](const char *problem) {
            return ProgramRun::usageError(QStringLiteral("agregar gui mapping"), QString::fromUtf8(problem));
        };
        // Problems with the arguments exit with 2, while the missing file below exits with 1.
        QTest::newRow("no connection") << QStringList{} << 2 << usage("falta a opção --connection");
        QTest::newRow("option without value")
            << QStringList{"--connection"} << 2 << usage("--connection precisa de um valor");
        QTest::newRow("unknown option") << QStringList{"--connection", "@", "--empresa", "1"} << 2
                                        << usage("opção desconhecida '--empresa'");
        // The "--connection=@" form passes the value in the same argument; "@" is still replaced
        // inside it.
        QTest::newRow("company not a number") << QStringList{"--connection=@", "--company", "um"} << 2
                                              << usage("--company 'um' não é um código de empresa");
        QTest::newRow("company fractional") << QStringList{"--connection=@", "--company", "1.5"} << 2
                                            << usage("--company '1.5' não é um código de empresa");
        // 4294967296 is 2^32, one more than the largest unsigned 32-bit number.
        QTest::newRow("company beyond 32 bits") << QStringList{"--connection=@", "--company", "4294967296"} << 2
                                                << usage("--company '4294967296' não é um código de empresa");
        // The path goes through native separators so that the expected text matches what the
        // program prints on Windows too.
        QTest::newRow("missing connection file") << QStringList{"--connection", "/nao/existe.conn"} << 1
                                                 << QStringLiteral("agregar gui mapping: O arquivo de conexão \"%1\" "
                                                                   "não existe.\n")
                                                        .arg(QDir::toNativeSeparators("/nao/existe.conn"));
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        StandinFixture db;
        // replaceInStrings also changes "@" inside "--connection=@", not only whole arguments.
        args.replaceInStrings(QStringLiteral("@"), db.connectionFile());
        const RuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        const ProgramRun run =
            ProgramRun::of(QStringLiteral("agregar"),
                           QStringList{QStringLiteral("gui"), QStringLiteral("mapping")} + args, runtime.environment());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, message);
    }

#if !defined(Q_OS_WIN)
    // A display that is not set or names no X server never aborts the program: its help
    // needs none, and a window command says there is none.
    void withoutAWorkingDisplay_data()
    {
        // A null QString means the variable is removed, as opposed to being set to an empty value.
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; null: not set
        QTest::addColumn<QString>("display");  // null: not set
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("endOfErr");
        // Help exits 0 even when DISPLAY names a server that is not there.
        QTest::newRow("dead display, help") << QString() << ":77" << QStringList{"--help"} << 0 << "";
        QTest::newRow("dead display, window") << QString() << ":77" << QStringList{"--connection", "@"} << 1
                                              << "agregar gui mapping: não há tela onde mostrar a janela (nenhum"
                                                 " servidor X responde em DISPLAY=:77)\n";
        QTest::newRow("no display, window") << QString() << QString() << QStringList{"--connection", "@"} << 1
                                            << "agregar gui mapping: não há tela onde mostrar a janela (DISPLAY não"
                                               " está definida)\n";
        // An unknown QT_QPA_PLATFORM must also end in the program's own message with exit code 1,
        // rather than aborting.
        QTest::newRow("platform that cannot start, window")
            << "nosuch"
            << ":77" << QStringList{"--connection", "@"} << 1
            << "agregar gui mapping: não há tela onde mostrar a janela (a plataforma de janelas \"nosuch\" pedida em"
               " QT_QPA_PLATFORM não pôde ser iniciada)\n";
    }
    void withoutAWorkingDisplay()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, endOfErr);
        StandinFixture db;
        args.replaceInStrings(QStringLiteral("@"), db.connectionFile());
        // All three display variables are removed first, so a display inherited from the test
        // runner cannot decide the outcome of a row.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!display.isNull())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isNull())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const ProgramRun r =
            ProgramRun::of(QStringLiteral("agregar"), QStringList{"gui", "mapping"} + args, environment);
        QCOMPARE(r.exitCode, exitCode);
        // Only the help row exits 0, and its usage text goes to standard output.
        if (exitCode == 0)
            QVERIFY2(r.out.startsWith(QStringLiteral("Usage: agregar gui mapping")), qPrintable(r.out));
        // Only the end of standard error is compared, so anything printed before the program's own
        // line does not matter. For the help row endOfErr is empty, so any standard error passes.
        QVERIFY2(r.err.endsWith(endOfErr), qPrintable(r.err));
    }
#endif
};

// The test object runs under a QCoreApplication, which initTestCase gives Qt's Portuguese
// translation.
QTEST_GUILESS_MAIN(TestGuiMappingCommand)
#include "tst_guimappingcommand.moc"
