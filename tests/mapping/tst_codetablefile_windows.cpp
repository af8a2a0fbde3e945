// The code table's file on Windows: a named pipe (where Linux has its FIFOs) or a device
// is refused at once, before a byte is read and without waiting for a writer.
#include "mapping/CodeTableImport.h"
#include "session/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace agregar;

namespace {

QString refusal(const QString &name)
{
    QFile file;
    try {
        CodeTableImport::open(file, name);
    } catch (const FileError &error) {
        return error.message();
    }
    return file.isOpen() ? QStringLiteral("opened") : QStringLiteral("neither opened nor refused");
}

QString notRegular(const QString &name, const char *what = "um arquivo especial")
{
    return QStringLiteral("%1 é %2; a importação só lê arquivos comuns e não gravou nada.")
        .arg(name, QLatin1String(what));
}

} // namespace

class TestCodeTableFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pipe with no one writing to it: reading it would wait for ever.
    void aNamedPipe()
    {
        const QString name = QStringLiteral("\\\\.\\pipe\\agregar-tabela-%1").arg(GetCurrentProcessId());
        const HANDLE pipe = CreateNamedPipeW(name.toStdWString().c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
        QVERIFY2(pipe != INVALID_HANDLE_VALUE, qPrintable(qt_error_string(int(GetLastError()))));
        const QString message = refusal(name);
        CloseHandle(pipe);
        QCOMPARE(message, notRegular(name));
    }

    void aDevice_data()
    {
        QTest::addColumn<QString>("name"); // "@" the test's folder
        QTest::newRow("NUL") << "NUL";
        QTest::newRow("a device name in a folder") << "@/CON.csv";
    }
    void aDevice()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        name.replace(u'@', dir.path());
        QCOMPARE(refusal(name), notRegular(name));
    }

    void aFolder()
    {
        QTemporaryDir dir;
        QCOMPARE(refusal(dir.path()), notRegular(dir.path(), "uma pasta"));
    }
};

QTEST_GUILESS_MAIN(TestCodeTableFile)
#include "tst_codetablefile_windows.moc"
