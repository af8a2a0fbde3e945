// A report written as a PDF file over something that is no regular file: Windows'
// devices, which a name in any folder can stand for, are neither written through nor
// replaced. (Links are Linux's test: wine makes none.)
#include "ThreePageReport.h"
#include "preview/PdfReport.h"
#include "session/Errors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace agregar;
using namespace agregar::test;

class TestPdfReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QString refusal(const QString &sheet)
    {
        ThreePageReport report;
        QString message;
        try {
            writeReportPdf(report, sheet);
        } catch (const FileError &error) {
            message = error.message();
        }
        if (report.generations != 0)
            message += QStringLiteral(" (generated)");
        return message;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void aDevice_data()
    {
        QTest::addColumn<QString>("name"); // "@/" the test's folder
        QTest::newRow("NUL") << "NUL";
        QTest::newRow("a device name in a folder") << "@/nul";
        QTest::newRow("a device name with an extension") << "@/COM1.pdf";
        QTest::newRow("the device namespace") << "\\\\.\\NUL";
    }
    void aDevice()
    {
        QFETCH(QString, name);
        const QString sheet = QString(name).replace(QStringLiteral("@"), m_dir->path());
        const QStringList before = entries();
        QCOMPARE(
            refusal(sheet),
            QStringLiteral("%1 é um arquivo especial; um relatório só substitui arquivos comuns e não gravou nada.")
                .arg(sheet));
        QCOMPARE(entries(), before);
    }
};

QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport_windows.moc"
