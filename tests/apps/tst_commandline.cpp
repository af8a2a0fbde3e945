// The command line of the programs, on a table of made-up commands: which words reach a
// command, which are refused and how, and the help.
#include "apps/CommandLine.h"
#include "session/Errors.h"
#include "standin/StdoutCapture.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace agregar;
using agregar::test::ProgramRun;
using agregar::test::StdoutCapture;

namespace {

// What a command saw of its command line.
QString seen(const QCommandLineParser &parser)
{
    // Flattens what a command received into one string, so a data row can compare options and
    // positional arguments at once; positionals are joined with commas.
    return QStringLiteral("name=%1 loud=%2 who=%3")
        .arg(parser.value(QStringLiteral("name")),
             parser.isSet(QStringLiteral("loud")) ? QStringLiteral("1") : QStringLiteral("0"),
             parser.positionalArguments().join(u','));
}

// What one run of a command line left: its exit code and everything it printed to stdout and
// stderr.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Builds small command tables and runs them in process; m_seen records what the last handler saw
// and stays empty when no handler ran.
class TestCommandLine : public QObject
{
    Q_OBJECT

    QString m_seen;

    // A command with a valued option --name (value name N), a flag --loud, --name required and one
    // positional WHO. Its handler returns 7, so an exit code of 7 shows that the handler ran and
    // that its result became the exit code.
    Command greet()
    {
        return {QStringLiteral("greet"),
                QStringLiteral("Greets someone."),
                {{QStringLiteral("name"), QStringLiteral("Who greets."), QStringLiteral("N")},
                 {QStringLiteral("loud"),
                  QStringLiteral("Greets in capitals, so that the whole street hears it and nobody can say they"
                                 " were not greeted.")}},
                {QStringLiteral("name")},
                {{QStringLiteral("WHO"), QStringLiteral("Who is greeted.")}},
                [this](const QCommandLineParser &parser) {
                    // first() is reached only after the parser has enforced WHO, as the 'argument
                    // missing' row shows. 'nobody' makes the handler refuse with a UsageError,
                    // which the command line turns into exit code 2 and the usual message.
                    if (parser.positionalArguments().first() == u"nobody")
                        throw UsageError(QStringLiteral("nobody to greet"));
                    m_seen = seen(parser);
                    return 7;
                }};
    }

    // A two-word name such as 'pair one' puts the command in a group named by the first word; the
    // handler records only which member ran.
    Command pairMember(const QString &name)
    {
        return {QStringLiteral("pair ") + name,
                QStringLiteral("One of a pair."),
                {},
                {},
                {},
                [this, name](const QCommandLineParser &) {
                    m_seen = name;
                    return 0;
                }};
    }

    // 'tool' runs a table of greet and the two pair members. Any other program name runs greet
    // alone with its name cleared, so the command is the program itself and its options follow the
    // program name directly.
    Outcome run(const QString &program, const QStringList &args)
    {
        // Both streams are captured around the run and read after it with finish.
        StdoutCapture out;
        StdoutCapture err(stderr);
        Outcome outcome;
        if (program == u"tool") {
            outcome.exitCode =
                CommandLine(program, QStringLiteral("9.9"), QStringLiteral("Does little."),
                            {greet(), pairMember(QStringLiteral("one")), pairMember(QStringLiteral("two"))})
                    .run(args);
        } else {
            Command solo = greet();
            solo.name.clear();
            outcome.exitCode = CommandLine(program, QStringLiteral("9.9"), {}, {solo}).run(args);
        }
        outcome.out = QString::fromUtf8(out.finish());
        outcome.err = QString::fromUtf8(err.finish());
        return outcome;
    }

private Q_SLOTS:
    // Cleared before each row, so a row that expects no handler run can compare against an empty
    // string.
    void init() { m_seen.clear(); }

    void arguments_data()
    {
        QTest::addColumn<QString>("program"); // tool: commands; solo: one command itself
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("seen");    // by the command; empty when it did not run
        QTest::addColumn<QString>("problem"); // after "tool greet: "; empty when none

        QTest::newRow("values reach the command")
            << "tool" << QStringList{"greet", "--name", "Ana", "Bia"} << 7 << "name=Ana loud=0 who=Bia"
            << "";
        QTest::newRow("inline value") << "tool" << QStringList{"greet", "--name=Ana", "Bia"} << 7
                                      << "name=Ana loud=0 who=Bia"
                                      << "";
        QTest::newRow("inline value with a dash")
            << "tool" << QStringList{"greet", "--name=-x", "Bia"} << 7 << "name=-x loud=0 who=Bia"
            << "";
        QTest::newRow("negative number") << "tool" << QStringList{"greet", "--name", "-1", "Bia"} << 7
                                         << "name=-1 loud=0 who=Bia"
                                         << "";
        QTest::newRow("lone dash") << "tool" << QStringList{"greet", "--name", "-", "Bia"} << 7
                                   << "name=- loud=0 who=Bia"
                                   << "";
        QTest::newRow("options after the argument")
            << "tool" << QStringList{"greet", "Bia", "--loud", "--name", "Ana"} << 7 << "name=Ana loud=1 who=Bia"
            << "";
        QTest::newRow("double dash ends the options")
            << "tool" << QStringList{"greet", "--name", "Ana", "--", "--loud"} << 7 << "name=Ana loud=0 who=--loud"
            << "";
        // A following word that begins with two dashes is not taken as a value, unlike -1, - and
        // -x in the rows above.
        QTest::newRow("option taken for a value")
            << "tool" << QStringList{"greet", "--name", "--loud", "Bia"} << 2 << ""
            << "--name precisa de um valor";
        QTest::newRow("double dash taken for a value")
            << "tool" << QStringList{"greet", "Bia", "--name", "--"} << 2 << ""
            << "--name precisa de um valor";
        QTest::newRow("flag repeated") << "tool" << QStringList{"greet", "--name", "A", "--loud", "Bia", "--loud"} << 2
                                       << ""
                                       << "--loud foi informada mais de uma vez";
        QTest::newRow("flag with a value")
            << "tool" << QStringList{"greet", "--name", "A", "--loud=yes", "Bia"} << 2 << ""
            << "--loud não aceita valor";
        QTest::newRow("unknown short option") << "tool" << QStringList{"greet", "-x"} << 2 << ""
                                              << "opção desconhecida '-x'";
        // Order of checks: a missing required option is reported before a missing positional, and
        // a stray positional before a missing option.
        QTest::newRow("required option first") << "tool" << QStringList{"greet"} << 2 << ""
                                               << "falta a opção --name";
        QTest::newRow("argument missing") << "tool" << QStringList{"greet", "--name", "A"} << 2 << ""
                                          << "falta o argumento WHO";
        QTest::newRow("stray word before anything missing") << "tool" << QStringList{"greet", "Bia", "Caio"} << 2 << ""
                                                            << "argumento inesperado 'Caio'";
        QTest::newRow("refused by the command") << "tool" << QStringList{"greet", "--name", "A", "nobody"} << 2 << ""
                                                << "nobody to greet";
        // --version belongs to the program, not to a command in a table of several.
        QTest::newRow("version is the program's") << "tool" << QStringList{"greet", "--version"} << 2 << ""
                                                  << "opção desconhecida '--version'";
        QTest::newRow("one command: no name")
            << "solo" << QStringList{"--name", "Ana", "Bia"} << 7 << "name=Ana loud=0 who=Bia"
            << "";
        // With a single nameless command, a first word that matches its old name is just the WHO
        // argument.
        QTest::newRow("one command: a word is an argument")
            << "solo" << QStringList{"greet", "--name", "A"} << 7 << "name=A loud=0 who=greet"
            << "";
        QTest::newRow("two words name a command") << "tool" << QStringList{"pair", "two"} << 0 << "two"
                                                  << "";
    }
    void arguments()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, seen);
        QFETCH(QString, problem);
        const Outcome outcome = run(program, args);
        // Errors are prefixed by the command's invocation, 'tool greet' or the solo program name,
        // and end with a pointer to its --help; a row with no problem expects stderr to be empty.
        const QString invocation = program == u"tool" ? QStringLiteral("tool greet") : program;
        QCOMPARE(outcome.err,
                 problem.isEmpty() ? QString()
                                   : QStringLiteral("%1: %2\nVeja '%1 --help'.\n").arg(invocation, problem));
        // Nothing in these rows prints to stdout: successes are silent and mistakes go to stderr.
        QCOMPARE(outcome.out, QString());
        QCOMPARE(m_seen, seen);
        QCOMPARE(outcome.exitCode, exitCode);
    }

    // The program and its groups: no command to run, only help, the version or a mistake.
    void groups_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{"--version"} << 0 << "tool 9.9\n"
                                 << "";
        // With no command, the message lists every command, naming group members in full.
        QTest::newRow("nothing") << QStringList{} << 2 << ""
                                 << "tool: falta o comando: greet, pair one, pair two\nVeja 'tool --help'.\n";
        QTest::newRow("group alone") << QStringList{"pair"} << 2 << ""
                                     << "tool pair: falta o comando: one, two\nVeja 'tool pair --help'.\n";
        // --help wins over the unknown 'three' and shows the group's own help, listing its members
        // by their second word.
        QTest::newRow("unknown in a group")
            << QStringList{"pair", "three", "--help"} << 0
            << "Usage: tool pair COMMAND [options]\n\nCommands:\n"
               "  one  One of a pair.\n  two  One of a pair.\n\nOptions:\n"
               "  -h, --help  Shows this help.\n  --version   Shows the program's version.\n"
               "\nEach command shows its own options: tool pair COMMAND --help\n"
            << "";
        QTest::newRow("unknown command") << QStringList{"pair", "three"} << 2 << ""
                                         << "tool pair: comando desconhecido 'three'\nVeja 'tool pair --help'.\n";
        QTest::newRow("unknown option") << QStringList{"--loud"} << 2 << ""
                                        << "tool: opção desconhecida '--loud'\nVeja 'tool --help'.\n";
        // After --, even a real command's name is refused as an unknown command.
        QTest::newRow("word after the options") << QStringList{"--", "greet"} << 2 << ""
                                                << "tool: comando desconhecido 'greet'\nVeja 'tool --help'.\n";
        // The program's help lists commands with their descriptions aligned in one column; it goes
        // to stdout with exit code 0.
        QTest::newRow("help")
            << QStringList{"-h"} << 0
            << "Usage: tool COMMAND [options]\nDoes little.\n\nCommands:\n"
               "  greet     Greets someone.\n  pair one  One of a pair.\n  pair two  One of a pair.\n"
               "\nOptions:\n  -h, --help  Shows this help.\n  --version   Shows the program's version.\n"
               "\nEach command shows its own options: tool COMMAND --help\n"
            << "";
    }
    void groups()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Outcome outcome = run(QStringLiteral("tool"), args);
        QCOMPARE(outcome.out, out);
        QCOMPARE(outcome.err, err);
        // No handler runs for the program or a group on its own.
        QCOMPARE(m_seen, QString());
        QCOMPARE(outcome.exitCode, exitCode);
    }

    // Required options bare in the usage line, the others in brackets; long
    // descriptions wrapped under their column. Help wins over any mistake beside it.
    void commandHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        const QString options =
            QStringLiteral("\nOptions:\n"
                           "  --name N    Who greets.\n"
                           "  --loud      Greets in capitals, so that the whole street hears it and nobody\n"
                           "              can say they were not greeted.\n"
                           "  -h, --help  Shows this help.\n");
        // The missing value of --name and the unknown --bogus are both ignored once --help is
        // present. The usage line puts WHO before the required --name N and brackets the optional
        // --loud.
        QTest::newRow("command") << "tool" << QStringList{"greet", "--name", "--bogus", "--help"}
                                 << "Usage: tool greet WHO --name N [--loud]\nGreets someone.\n\n"
                                    "Arguments:\n  WHO  Who is greeted.\n"
                + options;
        // The solo help adds --version, since its single command is the program; the help of tool
        // greet has no such line.
        QTest::newRow("one command") << "solo" << QStringList{"-h"}
                                     << "Usage: solo WHO --name N [--loud]\nGreets someone.\n\n"
                                        "Arguments:\n  WHO  Who is greeted.\n"
                + options + QStringLiteral("  --version   Shows the program's version.\n");
    }
    void commandHelp()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Outcome outcome = run(program, args);
        QCOMPARE(outcome.out, out);
        QCOMPARE(outcome.err, QString());
        QCOMPARE(m_seen, QString());
        QCOMPARE(outcome.exitCode, 0);
    }

    // The benchmark builds a stand-in and writes files in the folder it runs in: asked for
    // its usage, or given a command line it cannot take, it writes nothing there.
    void benchmarkWritesNothingUnasked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // its first line
        QTest::addColumn<QString>("err");
        // The expected first line of stdout for a help request; the rows check only that line.
        const QString usage = QStringLiteral("Uso: export_bench --scale N [--db PATH] [--out DIR] [--company N --from"
                                             " AAAA-MM-DD --to AAAA-MM-DD] [--repeat K]");
        QTest::newRow("help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("help after an option") << QStringList{"--scale", "2", "-h"} << 0 << usage << "";
        // Usage mistakes here exit with 1, not 2 as in CommandLine, and print one line to stderr
        // prefixed with the program name.
        QTest::newRow("option without its value") << QStringList{"--scale"} << 1 << ""
                                                  << "export_bench: --scale precisa de um valor\n";
        // The largest int is refused with the limit of 1000, which matches InitOptions::kMaxScale,
        // and the folder stays empty.
        QTest::newRow("scale too large") << QStringList{"--scale", "2147483647"} << 1 << ""
                                         << "export_bench: --scale vai até 1000\n";
    }
    void benchmarkWritesNothingUnasked()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Each run gets a fresh empty folder as its working directory, so any file the benchmark
        // writes there shows up in the final check.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess bench;
        bench.setWorkingDirectory(folder.path());
        // Standard input from the null device keeps any read from input from blocking.
        bench.setStandardInputFile(QProcess::nullDevice());
        bench.start(qEnvironmentVariable("AGREGAR_BIN_DIR") + QStringLiteral("/export_bench"), args);
        // Waits up to 60 seconds; a crash fails the exit-status check before the output is
        // compared.
        QVERIFY(bench.waitForFinished(60000));
        QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ProgramRun::lines(bench.readAllStandardError()), err);
        QCOMPARE(ProgramRun::lines(bench.readAllStandardOutput()).section(u'\n', 0, 0), out);
        QCOMPARE(bench.exitCode(), exitCode);
        // Hidden is included so dot files count too; the listing must be empty.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
