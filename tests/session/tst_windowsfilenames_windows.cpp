// The names Windows' file calls are given, and which reparse points count as links.
#include "session/WindowsFileNames.h"

#include <QDir>
#include <QTest>

#include <windows.h>

using namespace agregar;

class TestWindowsFileNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("longPath");
        // 11 + 120 + 1 + 150 = 282 characters, past 260. Only the "\\?\" prefix is added; the rest
        // is unchanged.
        const QString deep = QStringLiteral("C:\\ERPDATA\\") + QString(120, u'a') + u'\\' + QString(150, u'b');
        QTest::newRow("a drive") << "C:\\ERPDATA\\out1"
                                 << "\\\\?\\C:\\ERPDATA\\out1";
        // Forward slashes become backslashes, and the doubled one is reduced to one.
        QTest::newRow("forward slashes, doubled") << "C:/ERPDATA//out1/EMPRESAS.TXT"
                                                  << "\\\\?\\C:\\ERPDATA\\out1\\EMPRESAS.TXT";
        // "." is dropped and "x\.." cancels itself out, leaving C:\ERPDATA\out1.
        QTest::newRow("dots") << "C:\\ERPDATA\\.\\x\\..\\out1"
                              << "\\\\?\\C:\\ERPDATA\\out1";
        QTest::newRow("past 260 characters") << deep << QStringLiteral("\\\\?\\") + deep;
        // A share becomes "\\?\UNC\" followed by the server and share names, without the leading
        // two backslashes.
        QTest::newRow("a share") << "\\\\fileserver\\erp\\out1"
                                 << "\\\\?\\UNC\\fileserver\\erp\\out1";
        QTest::newRow("a share, forward slashes") << "//fileserver/erp/out1"
                                                  << "\\\\?\\UNC\\fileserver\\erp\\out1";
        // A path that already carries the prefix, and a device path such as the pipe row below,
        // are returned as given.
        QTest::newRow("already long") << "\\\\?\\C:\\ERPDATA\\out1"
                                      << "\\\\?\\C:\\ERPDATA\\out1";
        QTest::newRow("a device") << "\\\\.\\pipe\\agregar"
                                  << "\\\\.\\pipe\\agregar";
    }
    void longPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, longPath);
        QCOMPARE(WindowsFileNames::longPathText(path), longPath);
    }

    // A relative path is taken from the working folder.
    void relativePath()
    {
        // The expected path is built from the working folder at run time, so the test holds
        // wherever it is run from.
        const QString expected =
            QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(QDir::current().absoluteFilePath("out1"));
        QCOMPARE(WindowsFileNames::longPathText(QStringLiteral("out1")), expected);
    }

    // Links of every kind are refused; a file kept in the cloud (a OneDrive folder's),
    // a deduplicated or a compressed one is a file.
    void reparseTags_data()
    {
        QTest::addColumn<quint32>("tag");
        QTest::addColumn<bool>("link");
        // Rows marked true must be reported as links. Rows marked false must not, so such files
        // are treated as files.
        QTest::newRow("symbolic link") << quint32(IO_REPARSE_TAG_SYMLINK) << true;
        QTest::newRow("junction or mount point") << quint32(IO_REPARSE_TAG_MOUNT_POINT) << true;
        QTest::newRow("WSL symbolic link") << quint32(0xA000001D) << true;
        QTest::newRow("cloud file") << quint32(0x9000001A) << false;
        QTest::newRow("cloud file, pinned") << quint32(0x9000601A) << false;
        QTest::newRow("OneDrive") << quint32(0x80000021) << false;
        QTest::newRow("deduplicated") << quint32(IO_REPARSE_TAG_DEDUP) << false;
        QTest::newRow("compressed (WOF)") << quint32(0x80000017) << false;
        QTest::newRow("hierarchical storage") << quint32(IO_REPARSE_TAG_HSM) << false;
    }
    void reparseTags()
    {
        QFETCH(quint32, tag);
        QFETCH(bool, link);
        // Only the reparse tag value is checked; no file on disk is involved.
        QCOMPARE(WindowsFileNames::reparseTagIsLink(tag), link);
    }
};

QTEST_GUILESS_MAIN(TestWindowsFileNames)
#include "tst_windowsfilenames_windows.moc"
