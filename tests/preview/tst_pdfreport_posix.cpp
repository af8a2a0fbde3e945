// A report written as a PDF file where the system refuses part of the writing, or over
// something that is no regular file: the earlier file stays as it was, and nothing is
// left behind. Linux's means: a file size limit, links, a FIFO.
#include "ThreePageReport.h"
#include "preview/PdfReport.h"
#include "session/Errors.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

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

const QByteArray kEarlier = "the earlier file\n";

// Makes the sheet's name something other than a regular file; target is a file beside
// it, for a link.
using MakeSheet = std::function<bool(const QString &sheet, const QString &target)>;

} // namespace

Q_DECLARE_METATYPE(MakeSheet)

class TestPdfReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    qint64 m_size = 0; // of the report's file written in full

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ThreePageReport report;
        writeReportPdf(report, dir.filePath(QStringLiteral("whole.pdf")));
        m_size = QFileInfo(dir.filePath(QStringLiteral("whole.pdf"))).size();
        QVERIFY(m_size > 1000);
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // The disk takes only the first bytes: the save fails with the system's message.
    void writeFailsPartWay_data()
    {
        QTest::addColumn<qint64>("shortBy"); // the bytes of the whole file that do not fit
        QTest::newRow("no byte fits") << m_size;
        QTest::newRow("half fits") << m_size / 2;
        QTest::newRow("all but the last bytes") << qint64(1);
    }
    void writeFailsPartWay()
    {
        QFETCH(qint64, shortBy);
        const QString sheet = path(QStringLiteral("sheet.pdf"));
        QVERIFY(writeFile(sheet, kEarlier));
        QString message;
        {
            ThreePageReport report;
            const FileSizeLimit limit(m_size - shortBy);
            QVERIFY(limit.isSet());
            try {
                writeReportPdf(report, sheet);
            } catch (const FileError &error) {
                message = error.message();
            }
        }
        QCOMPARE(message, sheet + QStringLiteral(": ") + qt_error_string(EFBIG));
        QCOMPARE(contents(sheet), kEarlier);
        QCOMPARE(entries(), QStringList{QStringLiteral("sheet.pdf")});
    }

    void fitsExactly()
    {
        const QString sheet = path(QStringLiteral("sheet.pdf"));
        QVERIFY(writeFile(sheet, kEarlier));
        {
            ThreePageReport report;
            const FileSizeLimit limit(m_size);
            QVERIFY(limit.isSet());
            writeReportPdf(report, sheet);
        }
        QCOMPARE(QFileInfo(sheet).size(), m_size);
        QVERIFY(contents(sheet).startsWith("%PDF-"));
        QCOMPARE(entries(), QStringList{QStringLiteral("sheet.pdf")});
    }

    // Neither written through nor replaced.
    void notARegularFile_data()
    {
        QTest::addColumn<MakeSheet>("make"); // what the sheet's name is made as
        QTest::addColumn<QString>("what");
        QTest::newRow("a link to a file")
            << MakeSheet([](const QString &sheet, const QString &target) { return QFile::link(target, sheet); })
            << "um link simbólico";
        QTest::newRow("a link to nothing") << MakeSheet([](const QString &sheet, const QString &target) {
            return QFile::link(target + QStringLiteral(".missing"), sheet);
        }) << "um link simbólico";
        QTest::newRow("a FIFO") << MakeSheet([](const QString &sheet, const QString &) {
            return mkfifo(QFile::encodeName(sheet).constData(), 0600) == 0;
        }) << "um arquivo especial";
        QTest::newRow("a folder") << MakeSheet([](const QString &sheet, const QString &) {
            return QDir().mkdir(sheet);
        }) << "uma pasta";
    }
    void notARegularFile()
    {
        QFETCH(MakeSheet, make);
        QFETCH(QString, what);
        const QString target = path(QStringLiteral("target.pdf"));
        const QString sheet = path(QStringLiteral("sheet.pdf"));
        QVERIFY(writeFile(target, kEarlier));
        QVERIFY(make(sheet, target));
        const QStringList before = entries();
        ThreePageReport report;
        QString message;
        try {
            writeReportPdf(report, sheet);
        } catch (const FileError &error) {
            message = error.message();
        }
        QCOMPARE(
            message,
            QStringLiteral("%1 é %2; um relatório só substitui arquivos comuns e não gravou nada.").arg(sheet, what));
        QCOMPARE(report.generations, 0);
        QCOMPARE(entries(), before);
        QCOMPARE(contents(target), kEarlier);
        QCOMPARE(QFileInfo(sheet).isSymLink(), what == u"um link simbólico");
    }
};

QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport_posix.moc"
