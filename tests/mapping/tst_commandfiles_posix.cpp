// The files of `agregar layout-sheet` and `agregar codes import` where Linux makes them
// fail: a file size limit as a full disk, a symbolic link as the sheet's name, a FIFO as
// the table.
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
#include <sys/stat.h>

using namespace agregar;
using namespace agregar::test;

namespace {

const QByteArray kEarlier = "the earlier sheet\n";

} // namespace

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
                 QStringLiteral("agregar layout-sheet: %1 is a symbolic link; a report replaces only regular "
                                "files and wrote nothing.\n")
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
                 QStringLiteral("agregar codes import: %1 is not a regular file; the import reads only "
                                "regular files and wrote nothing.\n")
                     .arg(fifo));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from vanto_ven.produto_agregar")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandFiles)
#include "tst_commandfiles_posix.moc"
