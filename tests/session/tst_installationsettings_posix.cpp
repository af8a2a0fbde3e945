// Where the installation's settings live off Windows, and the file modes that keep its
// role password from other users.
#include "session/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using agregar::InstallationSettings;

namespace {
// All the group and other permission bits. A settings file the library creates must have none of
// them.
const auto kGroupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

class TestInstallationSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Before each test, AGREGAR_SETTINGS points at a file in the test's temporary folder, so
    // writing the role password never touches the user's real settings.
    void init()
    {
        QVERIFY(m_dir.isValid());
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(m_dir.filePath(QStringLiteral("named.conf"))));
    }

    // The lookup order: AGREGAR_SETTINGS when set, then XDG_CONFIG_HOME with agregar/agregar.conf,
    // then HOME with .config/agregar/agregar.conf. Expected paths are relative to the temporary
    // folder.
    void pathOrder_data()
    {
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("expected"); // below the test's folder
        QTest::newRow("the environment's file first")
            << QByteArray("named.conf") << QByteArray("config") << "named.conf";
        QTest::newRow("then $XDG_CONFIG_HOME") << QByteArray() << QByteArray("config") << "config/agregar/agregar.conf";
        QTest::newRow("then ~/.config") << QByteArray() << QByteArray() << "home/.config/agregar/agregar.conf";
    }
    void pathOrder()
    {
        QFETCH(QByteArray, named);
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expected);
        const QByteArray base = QFile::encodeName(m_dir.path()) + '/';
        const QByteArray home = qgetenv("HOME");
        // An empty QByteArray sets the variable to empty rather than unsetting it, so the later
        // rows expect filePath to treat an empty variable as absent.
        qputenv("AGREGAR_SETTINGS", named.isEmpty() ? QByteArray() : base + named);
        qputenv("XDG_CONFIG_HOME", configHome.isEmpty() ? QByteArray() : base + configHome);
        qputenv("HOME", base + "home");
        const QString path = InstallationSettings::filePath();
        // HOME is restored and XDG_CONFIG_HOME unset before QCOMPARE, because QCOMPARE returns on
        // failure and the later tests would otherwise run with them changed.
        qputenv("HOME", home);
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(path, m_dir.filePath(expected));
    }

    void madeForItsOwnerOnly()
    {
        InstallationSettings::setRolePassword(QStringLiteral("ROLE1"));
        // Writing the password creates the file with owner read and write only. QFile reports
        // those bits both as Owner and as User for the current user's own file.
        QCOMPARE(QFile::permissions(InstallationSettings::filePath()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    void settingsReadableByOthersAreWarnedAbout()
    {
        InstallationSettings::setRolePassword(QStringLiteral("ROLE1"));
        const QString path = InstallationSettings::filePath();
        // The file starts with no group or other bit, so the warning below can come only from the
        // ReadOther bit added next.
        QCOMPARE(QFile::permissions(path) & kGroupAndOthers, QFileDevice::Permissions());
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther);
        // ignoreMessage fails the test if this exact warning is not emitted. The password is still
        // read and returned after the warning.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("agregar: o arquivo de configuração %1 pode ser lido por outros "
                                                       "usuários, e ele guarda a senha do papel da aplicação: "
                                                       "execute chmod 600 nele.")
                                            .arg(path)));
        QCOMPARE(InstallationSettings::rolePassword(), QStringLiteral("ROLE1"));
    }
};

QTEST_APPLESS_MAIN(TestInstallationSettings)
#include "tst_installationsettings_posix.moc"
