// The export's progress on stderr, with the terminal decided by the test.
#include "apps/TerminalProgress.h"

#include <QBuffer>
#include <QTest>
#include <QTextStream>

using namespace agregar;

class TestTerminalProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One run: two files, the long one reported as the writer reports it (every
    // few thousand records, then its total), ended by the panel being hidden.
    void output_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pipe: the panel texts only")
            << false << "Validando\nIniciando\nGerando EMPRESAS\nGerando NOTASSA1\n";
        QTest::newRow("terminal: a count line per file, rewritten in place")
            << true
            << "Validando\nIniciando\nGerando EMPRESAS\n\r  EMPRESAS.TXT: 2 registros\nGerando NOTASSA1\n"
               "\r  NOTASSA1.TXT: 5000 registros\r  NOTASSA1.TXT: 10000 registros\r  NOTASSA1.TXT: 10007 registros\n";
    }
    void output()
    {
        QFETCH(bool, terminal);
        QFETCH(QString, expected);
        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        QTextStream stream(&device);
        TerminalProgress progress(stream, terminal);
        progress.showPanel(QStringLiteral("Validando"));
        progress.setPanelText(QStringLiteral("Iniciando"));
        progress.setPanelText(QStringLiteral("Gerando EMPRESAS"));
        progress.recordsWritten(QStringLiteral("EMPRESAS.TXT"), 2);
        progress.setPanelText(QStringLiteral("Gerando NOTASSA1"));
        for (qint64 records : {5000, 10000, 10007})
            progress.recordsWritten(QStringLiteral("NOTASSA1.TXT"), records);
        progress.hidePanel();
        progress.hidePanel();
        stream.flush();
        QCOMPARE(QString::fromUtf8(device.data()), expected);
    }
};

QTEST_APPLESS_MAIN(TestTerminalProgress)
#include "tst_terminalprogress.moc"
