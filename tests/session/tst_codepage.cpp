#include "session/CodePage.h"
#include "session/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using agregar::CodePage;

// The files are fixed-width: their code page must write every character as one byte.
class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleByteOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        for (const char *name : {"windows-1252", "ISO-8859-1", "ISO-8859-15", "IBM850"})
            QTest::newRow(name) << name << "";
        for (const char *name : {"utf-8", "UTF-16", "UTF-32", "Shift_JIS", "GB18030", "ISO-2022-JP"})
            QTest::newRow(name) << name << QStringLiteral("%1 is not a single-byte code page").arg(QLatin1String(name));
        QTest::newRow("unknown") << "windows-9999" << "Unknown code page: windows-9999";
        QTest::newRow("empty") << "" << "Unknown code page: ";
    }
    void singleByteOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QString message;
        try {
            const CodePage page(name);
            QCOMPARE(page.encode(QStringLiteral("A1 ")), QByteArray("A1 "));
        } catch (const agregar::Error &error) {
            message = error.message();
        }
        QCOMPARE(message, refusal);
    }

    // The installation's setting is refused with a message that names it, at every use.
    void installationSettingIsNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("agregar.conf"));
        QFile conf(path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[files]\ncodepage=utf-8\n");
        conf.close();
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(path));
        const QString expected = QStringLiteral("The code page setting [files] codepage=utf-8 in %1 is not a single-byte code page.")
                                     .arg(path);
        for (int use = 0; use < 2; ++use) {
            QString message;
            try {
                CodePage::installation();
            } catch (const agregar::Error &error) {
                message = error.message();
            }
            QCOMPARE(message, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
