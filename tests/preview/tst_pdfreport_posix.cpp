// A report written as a PDF file where the system refuses part of the writing, or over
// something that is no regular file: the earlier file stays as it was, and nothing is
// left behind. Linux's means: a file size limit, links, a FIFO.
#include "ThreePageReport.h"
#include "preview/PdfReport.h"
#include "session/Errors.h"
#include "support/FileSizeLimit.h"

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

const QByteArray kEarlier = "the earlier file\n";

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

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
        writeFile(sheet, kEarlier);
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
        writeFile(sheet, kEarlier);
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
        QTest::addColumn<QString>("kind"); // what the target is made as
        QTest::addColumn<QString>("what");
        QTest::newRow("a link to a file") << "link" << "a symbolic link";
        QTest::newRow("a link to nothing") << "dangling link" << "a symbolic link";
        QTest::newRow("a FIFO") << "fifo" << "not a regular file";
        QTest::newRow("a folder") << "folder" << "a folder";
    }
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        const QString target = path(QStringLiteral("target.pdf"));
        const QString sheet = path(QStringLiteral("sheet.pdf"));
        if (kind == u"link") {
            writeFile(target, kEarlier);
            QVERIFY(QFile::link(target, sheet));
        } else if (kind == u"dangling link") {
            QVERIFY(QFile::link(target, sheet));
        } else if (kind == u"fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(sheet).constData(), 0600), 0);
        } else {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sheet.pdf")));
        }
        const QStringList before = entries();
        ThreePageReport report;
        QString message;
        try {
            writeReportPdf(report, sheet);
        } catch (const FileError &error) {
            message = error.message();
        }
        QCOMPARE(message, QStringLiteral("%1 is %2; a report replaces only regular files and wrote nothing.")
                              .arg(sheet, what));
        QCOMPARE(report.generations, 0);
        QCOMPARE(entries(), before);
        if (kind == u"link")
            QCOMPARE(contents(target), kEarlier);
        QCOMPARE(QFileInfo(sheet).isSymLink(), kind.endsWith(u"link"));
    }
};

QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport_posix.moc"
