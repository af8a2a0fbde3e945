// Where the installation's settings live on Windows, and that a file others may read is
// no matter for a warning there: the system guards it with its access list.
#include "session/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using agregar::InstallationSettings;

class TestInstallationSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void environmentsFileFirst()
    {
        const QString named = m_dir.filePath(QStringLiteral("named.conf"));
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(named));
        QCOMPARE(InstallationSettings::filePath(), named);
    }

    // The user's local application data, whichever program loads the library.
    void thenTheUsersLocalApplicationData()
    {
        const QByteArray named = qgetenv("AGREGAR_SETTINGS");
        qunsetenv("AGREGAR_SETTINGS");
        const QString path = InstallationSettings::filePath();
        qputenv("AGREGAR_SETTINGS", named);
        const QString localAppData = qEnvironmentVariable("LOCALAPPDATA");
        QVERIFY(!localAppData.isEmpty());
        QCOMPARE(QDir::toNativeSeparators(path),
                 QDir::toNativeSeparators(localAppData + QStringLiteral("/agregar/agregar.conf")));
    }

    void noModesToWarnAbout()
    {
        const QString path = m_dir.filePath(QStringLiteral("shared.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[role]\npassword=ROLE1\n");
        file.close();
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(path));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(InstallationSettings::rolePassword(), QStringLiteral("ROLE1"));
    }
};

QTEST_APPLESS_MAIN(TestInstallationSettings)
#include "tst_installationsettings_windows.moc"
