// An export file's mode bits on a POSIX system: an earlier file of the final name lends
// them to the new one, whatever the process's umask would give a new file; without an
// earlier file the umask decides, as for any file the user makes.
#include "export/ExportFolder.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace agregar;
using agregar::test::contents;
using agregar::test::writeFile;

namespace {

// The process's umask for a scope; the earlier one comes back at its end.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask) : m_previous(umask(mask)) {}
    ~UmaskScope() { umask(m_previous); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_previous;
};

// The permission bits of path in octal, as ls and chmod show them.
QString modeOf(const QString &path)
{
    struct stat st
    {
    };
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("(no file)");
    return QString::number(st.st_mode & 07777, 8);
}

} // namespace

class TestFileModes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modeOfTheNewFile_data()
    {
        QTest::addColumn<int>("earlier"); // the earlier file's mode; -1: no earlier file
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // Under umask 022 a new file would be 0644, and one made beside the earlier 0600.
        QTest::newRow("earlier 0640, umask 022") << 0640 << 022 << 0640;
        QTest::newRow("no earlier file, umask 022") << -1 << 022 << 0644;
        QTest::newRow("no earlier file, umask 027") << -1 << 027 << 0640;
    }
    void modeOfTheNewFile()
    {
        QFETCH(int, earlier);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("EMPRESAS.TXT"));
        if (earlier >= 0) {
            QVERIFY(writeFile(path, "from an earlier run\r\n"));
            QCOMPARE(chmod(QFile::encodeName(path).constData(), mode_t(earlier)), 0);
        }
        const UmaskScope umaskScope(static_cast<mode_t>(mask));
        {
            ExportFolder folder(dir.path());
            folder.create(QStringLiteral("EMPRESAS.TXT")).write("a new record\r\n");
            folder.commit();
        }
        QCOMPARE(modeOf(path), QString::number(mode, 8));
        QCOMPARE(contents(path), QByteArray("a new record\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFileModes)
#include "tst_filemodes_posix.moc"
