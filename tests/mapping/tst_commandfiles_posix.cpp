// The files of `agregar layout-sheet` and `agregar codes import` where Linux makes them
// fail: a file size limit as a full disk, a symbolic link as the sheet's name, a FIFO as
// the table; and the connection and settings files every command and agregar-host are
// given, as a FIFO, an endless device, a folder or a file far too large.
#include "session/Query.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramRun.h"
#include "support/RuntimeFolder.h"
#include "support/StandinTestCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

using namespace agregar;
using namespace agregar::test;

namespace {

const QByteArray kEarlier = "the earlier sheet\n";

// Makes what a row gives in the folder; its path.
using MakePath = std::function<QString(const QString &folder)>;

} // namespace

Q_DECLARE_METATYPE(MakePath)

class TestCommandFiles : public StandinTestCase
{
    Q_OBJECT

    RuntimeFolder m_runtime;

    QString path(const QString &name) const { return QDir(m_db->folder()).filePath(name); }

    ProgramRun layoutSheet(const QString &out, const std::function<void()> &inChild = {})
    {
        return ProgramRun::of(QStringLiteral("agregar"),
                              {QStringLiteral("layout-sheet"), QStringLiteral("--connection"), m_db->connectionFile(),
                               QStringLiteral("--out"), out},
                              m_runtime.environmentWithoutDisplay(), inChild);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    // The disk fills part-way through the sheet: no "Wrote", exit 1, the earlier sheet
    // as it was and no temporary file left.
    void layoutSheetOnAFullDisk()
    {
        const QString sheet = path(QStringLiteral("folha.pdf"));
        QVERIFY(writeFile(sheet, kEarlier));
        const QStringList before = QDir(m_db->folder()).entryList(QDir::Files | QDir::Hidden);

        // The sheet, with its example picture, takes far more.
        const ProgramRun run = layoutSheet(sheet, [] { limitChildFileSize(32 * 1024); });
        QCOMPARE(run.err, QStringLiteral("agregar layout-sheet: %1: %2\n").arg(sheet, qt_error_string(EFBIG)));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(contents(sheet), kEarlier);
        QCOMPARE(QDir(m_db->folder()).entryList(QDir::Files | QDir::Hidden), before);

        const ProgramRun whole = layoutSheet(sheet);
        QCOMPARE(whole.exitCode, 0);
        QVERIFY(QFileInfo(sheet).size() > 32 * 1024);
    }

    // Neither written through nor replaced.
    void layoutSheetThroughALink()
    {
        const QString target = path(QStringLiteral("outra.pdf"));
        QVERIFY(writeFile(target, kEarlier));
        const QString link = path(QStringLiteral("folha.pdf"));
        QVERIFY(QFile::link(target, link));
        const ProgramRun run = layoutSheet(link);
        QCOMPARE(run.err,
                 QStringLiteral("agregar layout-sheet: %1 é um link simbólico; um relatório só substitui arquivos "
                                "comuns e não gravou nada.\n")
                     .arg(link));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), kEarlier);
    }

    // Refused at once, without waiting for a writer, and without a question.
    void codesImportFromAFifo()
    {
        const QString fifo = path(QStringLiteral("tabela.csv"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const ProgramRun run =
            ProgramRun::of(QStringLiteral("agregar"),
                           {QStringLiteral("codes"), QStringLiteral("import"), QStringLiteral("--connection"),
                            m_db->connectionFile(), QStringLiteral("--yes"), fifo});
        QCOMPARE(run.err,
                 QStringLiteral("agregar codes import: %1 é um arquivo especial; a importação só lê "
                                "arquivos comuns e não gravou nada.\n")
                     .arg(fifo));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from vanto_ven.produto_agregar")).toInt(), 0);
    }

    // Refused at once, before anything connects, with the file and what it is named.
    void givenFilesRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args"); // @ stands for the test's folder
        QTest::addColumn<bool>("asSettings");  // else as the connection file
        QTest::addColumn<MakePath>("make");
        QTest::addColumn<QString>("problem");
        const QList<std::tuple<const char *, QString, QStringList>> commands{
            {"export",
             QStringLiteral("agregar"),
             {"export", "--company", "1", "--from", "2026-11-01", "--to", "2026-11-30", "--yes", "--out", "@/out"}},
            {"codes import", QStringLiteral("agregar"), {"codes", "import", "--yes", "@/tabela.csv"}},
            {"layout-sheet", QStringLiteral("agregar"), {"layout-sheet", "--out", "@/folha.pdf"}},
            {"agregar-host", QStringLiteral("agregar-host"), {}},
        };
        const QList<std::tuple<const char *, MakePath, QString>> files{
            {"a FIFO",
             [](const QString &folder) {
                 const QString fifo = QDir(folder).filePath(QStringLiteral("fila"));
                 return mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 ? fifo : QString();
             },
             QStringLiteral("não é um arquivo comum (é um FIFO)")},
            {"/dev/zero", [](const QString &) { return QStringLiteral("/dev/zero"); },
             QStringLiteral("não é um arquivo comum (é um dispositivo)")},
            {"a folder", [](const QString &folder) { return folder; }, QStringLiteral("é uma pasta")},
            {"a file too large",
             [](const QString &folder) {
                 const QString big = QDir(folder).filePath(QStringLiteral("grande"));
                 return writeFile(big, QByteArray(1024 * 1024 + 1, '\n')) ? big : QString();
             },
             QStringLiteral("tem 1.048.577 bytes; o limite é 1.048.576 bytes")},
        };
        for (const auto &[command, program, args] : commands) {
            for (const auto &[file, make, problem] : files) {
                for (const bool asSettings : {false, true}) {
                    QTest::addRow("%s, %s as its %s", command, file, asSettings ? "settings" : "connection")
                        << program << args << asSettings << make << problem;
                }
            }
        }
    }
    void givenFilesRefusedAtOnce()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(bool, asSettings);
        QFETCH(MakePath, make);
        QFETCH(QString, problem);
        QVERIFY(writeFile(path(QStringLiteral("tabela.csv")), "ID;CODIGO\n"));
        const QString given = make(m_db->folder());
        QVERIFY(!given.isEmpty());
        QProcessEnvironment env = m_runtime.environmentWithoutDisplay();
        if (asSettings)
            env.insert(QStringLiteral("AGREGAR_SETTINGS"), given);
        for (QString &arg : args)
            arg.replace(u'@', m_db->folder());
        args << QStringLiteral("--connection") << (asSettings ? m_db->connectionFile() : given);

        const ProgramRun run = ProgramRun::of(program, args, env);
        const QString message = QStringLiteral("O arquivo %1 \"%2\" %3.")
                                    .arg(asSettings ? u"de configurações" : u"de conexão", given, problem);
        const bool host = program == QStringLiteral("agregar-host");
        // The host stand-in reads the connection file itself; the settings are the
        // library's, read inside DBSyncXE.
        const QString invocation = host ? QStringLiteral("agregar-host")
                                        : QStringLiteral("agregar ") + args.first()
                + (args.first() == QStringLiteral("codes") ? QStringLiteral(" import") : QString());
        QCOMPARE(
            run.err,
            QStringLiteral("%1: %2%3\n").arg(invocation, host && asSettings ? u"DBSyncXE falhou: " : u"", message));
        QCOMPARE(run.exitCode, 1);
        if (!host)
            QCOMPARE(run.out, QString());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("out"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("folha.pdf"))));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from vanto_ven.produto_agregar")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandFiles)
#include "tst_commandfiles_posix.moc"
