// A folder that several users export into. Each run below is one of two users of one
// group, which only a test run by root can make: without root the test is skipped.
#include "session/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr gid_t kGroup = 4000;
constexpr uid_t kMaria = 4001; // no name in the system's user list: shown by number
constexpr uid_t kJoao = 4002;

// A run of the folder's lock (export_folder_holder's "lock") as user, until released
// or killed.
class RunAs
{
public:
    RunAs(uid_t user, const QString &folder)
    {
        m_process.setChildProcessModifier([user] {
            if (setgroups(0, nullptr) != 0 || setgid(kGroup) != 0 || setuid(user) != 0)
                _exit(127);
        });
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/export_folder_holder"),
                        {QStringLiteral("lock"), folder});
        QByteArray said;
        while (!said.contains("held") && m_process.waitForReadyRead(30000))
            said += m_process.readAllStandardOutput();
        m_holds = said.contains("held");
        if (!m_holds)
            m_process.waitForFinished();
    }
    ~RunAs() { kill(); }

    bool holds() const { return m_holds; }
    // What it said when it could not take the folder.
    QString refusal() { return QString::fromUtf8(m_process.readAllStandardError()).trimmed(); }
    qint64 processId() const { return m_process.processId(); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_holds = false;
};

// A folder of the group, writable by its users as a shared folder is.
bool makeShared(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    return chown(path.constData(), 0, kGroup) == 0 && chmod(path.constData(), 02770) == 0;
}

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("only root can run processes as two other users");
    }

    // A run of one user killed in the shared folder leaves the lock file behind; the
    // next user's run takes it over.
    void lockLeftByAnotherUsersKilledRun()
    {
        QTemporaryDir dir;
        QVERIFY(makeShared(dir.path()));
        {
            RunAs maria(kMaria, dir.path());
            QVERIFY2(maria.holds(), qPrintable(maria.refusal()));
            maria.kill();
        }
        const QString lock = dir.filePath(QStringLiteral(".agregar.lock"));
        QVERIFY(QFile::exists(lock));

        RunAs joao(kJoao, dir.path());
        QVERIFY2(joao.holds(), qPrintable(joao.refusal()));
    }

    // A lock file the next user may not open (left so by a run of another program, or
    // of an earlier version): the message names it, says whether a run still holds the
    // folder, and when none does, that the file is to be removed.
    void lockFileTheNextUserMayNotOpen_data()
    {
        QTest::addColumn<bool>("stillHeld");
        QTest::newRow("no run holds it") << false;
        QTest::newRow("a run holds it") << true;
    }
    void lockFileTheNextUserMayNotOpen()
    {
        QFETCH(bool, stillHeld);
        QTemporaryDir dir;
        QVERIFY(makeShared(dir.path()));
        const QString lock = dir.filePath(QStringLiteral(".agregar.lock"));
        RunAs maria(kMaria, dir.path());
        QVERIFY2(maria.holds(), qPrintable(maria.refusal()));
        const qint64 mariasRun = maria.processId();
        QVERIFY(chmod(QFile::encodeName(lock).constData(), 0644) == 0);
        if (!stillHeld)
            maria.kill();

        RunAs joao(kJoao, dir.path());
        QVERIFY(!joao.holds());
        if (stillHeld) {
            QCOMPARE(joao.refusal(),
                     QStringLiteral(
                         "A pasta %1 está em uso por outra exportação (processo %2 em %3); tente de novo quando ela "
                         "terminar.")
                         .arg(dir.path())
                         .arg(mariasRun)
                         .arg(QSysInfo::machineHostName()));
        } else {
            QCOMPARE(joao.refusal(),
                     QStringLiteral("%1 foi deixado por uma exportação interrompida do usuário 4001, e este usuário "
                                    "não tem permissão para abri-lo (Permission denied). Nenhuma exportação usa a "
                                    "pasta agora: remova esse arquivo e exporte de novo.")
                         .arg(lock));
        }
    }
};

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder_posix.moc"
