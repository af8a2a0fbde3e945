// `agregar layout-sheet` run as a batch user runs it: the PDF it writes, and what it
// refuses.
#include "session/Query.h"
#include "support/BuildMachineTool.h"
#include "support/ProgramRun.h"
#include "support/RuntimeFolder.h"
#include "support/StandinFixture.h"
#include "support/SystemTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace agregar;
using namespace agregar::test;

namespace {

// Returns only the tool's standard output decoded as UTF-8. The exit code and error stream are not
// looked at, so a tool that fails gives empty or partial text and the test fails on the checks
// that read it.
QString pdfTool(const QString &program, const QStringList &arguments)
{
    return QString::fromUtf8(BuildMachineTool::run(program, arguments).out);
}

} // namespace

class TestLayoutSheetCommand : public QObject
{
    Q_OBJECT

    RuntimeFolder m_runtime;

    // Puts the layout-sheet subcommand before every argument list and runs without a display, so
    // each case gives only the options that follow it.
    ProgramRun agregar(const QStringList &args)
    {
        return ProgramRun::of(QStringLiteral("agregar"), QStringList{QStringLiteral("layout-sheet")} + args,
                              m_runtime.environmentWithoutDisplay());
    }

private Q_SLOTS:
    // The runtime folder must be valid before any case starts the program in it.
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    // Without a display: the block's company, or the one asked for, whose logo shows.
    void writes_data()
    {
        // Extra arguments appended to the command line; empty to use the connection block's own
        // company.
        QTest::addColumn<QStringList>("company");
        // How many images pdfimages lists: the logo and the example, or the example alone.
        QTest::addColumn<int>("images");
        QTest::newRow("the block's company, with a logo") << QStringList{} << 2;
        QTest::newRow("a company without a logo") << QStringList{QStringLiteral("--company"), QStringLiteral("2")} << 1;
    }
    void writes()
    {
        QFETCH(QStringList, company);
        QFETCH(int, images);
        StandinFixture db;
        db.connect();
        // A 40x16 dark green BMP becomes company 1's logo. Company 2 gets none, so the --company 2
        // row should show only the example image.
        QImage logo(40, 16, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "BMP");
        Query insert;
        insert.setSql(QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social, logotipo) "
                                     "values (1, 'FRIGORIFICO TESTE', :logo)"));
        insert.bindBlob(QStringLiteral("logo"), bitmap);
        insert.execSql();
        db.exec(QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social) values (2, 'OUTRA')"));

        const QString out = QDir(db.folder()).filePath(QStringLiteral("folha.pdf"));
        const ProgramRun run = agregar(
            QStringList{QStringLiteral("--connection"), db.connectionFile(), QStringLiteral("--out"), out} + company);
        // The error stream is compared first, so a failing run shows its message before the exit
        // code is checked.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Layout de importação gravado em %1\n").arg(QDir::toNativeSeparators(out)));

        const QString text =
            pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Usuário: AGREGAR ")), 1);
        const QStringList list =
            pdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out}).split(u'\n', Qt::SkipEmptyParts);
        // With empty lines skipped, pdfimages -list gives two header lines and then one line per
        // image; for example, 4 lines for the logo and the example make 2 images.
        QCOMPARE(list.size() - 2, images); // under two title lines
    }

#if defined(Q_OS_WIN)
    // As an installation runs it, without a platform or a font folder chosen: the sheet's
    // text is drawn with the fonts Windows has, and a PDF reader reads it.
    void writesWithTheFontsWindowsHas()
    {
        StandinFixture db;
        db.connect();
        db.exec(QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social) values (1, 'TESTE')"));
        const QString out = QDir(db.folder()).filePath(QStringLiteral("folha.pdf"));
        // Starts from the system environment with QT_QPA_PLATFORM removed, so the program chooses
        // its own platform plugin.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ProgramRun run = ProgramRun::of(QStringLiteral("agregar"),
                                              {QStringLiteral("layout-sheet"), QStringLiteral("--connection"),
                                               db.connectionFile(), QStringLiteral("--out"), out},
                                              env);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString text =
            pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS")), qPrintable(text));
    }
#endif

    // A QT_QPA_PLATFORM that cannot start gets off screen behind it: the sheet is written,
    // the program never aborted.
    void writesWhereTheChosenPlatformCannotStart()
    {
        StandinFixture db;
        db.connect();
        db.exec(QStringLiteral("insert into vanto_fis.empresa (codigo_empresa, razao_social) values (1, 'TESTE')"));
        const QString out = QDir(db.folder()).filePath(QStringLiteral("folha.pdf"));
        // Keeps the headless runtime environment but overrides the platform with a name no plugin
        // loads.
        QProcessEnvironment env = m_runtime.environmentWithoutDisplay();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuch"));
        const ProgramRun run = ProgramRun::of(QStringLiteral("agregar"),
                                              {QStringLiteral("layout-sheet"), QStringLiteral("--connection"),
                                               db.connectionFile(), QStringLiteral("--out"), out},
                                              env);
        // QVERIFY2 lets a non-zero exit print the code together with the program's stderr.
        QVERIFY2(run.exitCode == 0, qPrintable(QStringLiteral("exit %1\n").arg(run.exitCode) + run.err));
        QCOMPARE(run.out, QStringLiteral("Layout de importação gravado em %1\n").arg(QDir::toNativeSeparators(out)));
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Only the leading bytes are checked: a file that starts with %PDF- shows that a PDF was
        // written to the path.
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "@" the stand-in's connection block, "%" its folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Builds the expected usage error for the subcommand from one problem line. Exit code 2
        // goes with these, and 1 with failures found after the arguments are parsed.
        const auto usage = [](const char *problem) {
            return ProgramRun::usageError(QStringLiteral("agregar layout-sheet"), QString::fromUtf8(problem));
        };
        QTest::newRow("no out") << QStringList{"--connection", "@"} << 2 << usage("falta a opção --out");
        // A word and a fraction get the same refusal text, differing only in the quoted value.
        QTest::newRow("company not a number") << QStringList{"--connection", "@", "--out", "%/s.pdf", "--company", "um"}
                                              << 2 << usage("--company 'um' não é um código de empresa");
        QTest::newRow("company fractional") << QStringList{"--connection", "@", "--out", "%/s.pdf", "--company", "1.5"}
                                            << 2 << usage("--company '1.5' não é um código de empresa");
        // The path is given literally rather than through "@", and the message shows it with
        // native separators.
        QTest::newRow("missing connection file")
            << QStringList{"--connection", "/nao/existe.conn", "--out", "%/s.pdf"} << 1
            << QStringLiteral("agregar layout-sheet: O arquivo de conexão \"%1\" não existe.\n")
                   .arg(QDir::toNativeSeparators("/nao/existe.conn"));
        // refusals replaces "%" in the message with the folder as given, so the expected path
        // keeps forward slashes rather than native separators.
        QTest::newRow("folder missing") << QStringList{"--connection", "@", "--out", "%/nao/s.pdf"} << 1
                                        << "agregar layout-sheet: %/nao/s.pdf: " + missingFolderText() + u'\n';
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        StandinFixture db;
        args.replaceInStrings(QStringLiteral("@"), db.connectionFile());
        args.replaceInStrings(QStringLiteral("%"), db.folder());
        message.replace(u'%', db.folder());
        // The folder's files are listed before and after the run: a refusal must leave no output
        // file, not even a partial one.
        const QStringList before = QDir(db.folder()).entryList(QDir::Files);
        const ProgramRun run = agregar(args);
        QCOMPARE(run.err, message);
        QCOMPARE(run.exitCode, exitCode);
        // A refusal prints nothing on stdout; its only text is the error on stderr.
        QCOMPARE(run.out, QString());
        QCOMPARE(QDir(db.folder()).entryList(QDir::Files), before);
    }
};

// The test process needs no GUI application; only the program it starts produces the PDF.
QTEST_GUILESS_MAIN(TestLayoutSheetCommand)
#include "tst_layoutsheetcommand.moc"
