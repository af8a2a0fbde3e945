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

    // All users' program data, one file for the whole workstation, whichever user and
    // program loads the library.
    void thenAllUsersProgramData()
    {
        const QByteArray named = qgetenv("AGREGAR_SETTINGS");
        qunsetenv("AGREGAR_SETTINGS");
        const QString path = InstallationSettings::filePath();
        qputenv("AGREGAR_SETTINGS", named);
        const QString programData = qEnvironmentVariable("ProgramData");
        QVERIFY(!programData.isEmpty());
        QCOMPARE(QDir::toNativeSeparators(path),
                 QDir::toNativeSeparators(programData + QStringLiteral("/agregar/agregar.conf")));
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
