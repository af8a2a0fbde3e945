#include "InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace agregar {

namespace {
const auto kRolePassword = QStringLiteral("role/password");
const auto kCodePage = QStringLiteral("files/codepage");
const auto kDefaultCodePage = QStringLiteral("windows-1252");
} // namespace

QString InstallationSettings::filePath()
{
    const QString fromEnv = qEnvironmentVariable("AGREGAR_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/agregar/agregar.conf");
}

QString InstallationSettings::rolePassword()
{
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(kRolePassword).toString();
}

void InstallationSettings::setRolePassword(const QString &password)
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(kRolePassword, password);
        settings.sync();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString InstallationSettings::codePage()
{
    QSettings settings(filePath(), QSettings::IniFormat);
    const QString name = settings.value(kCodePage).toString();
    return name.isEmpty() ? kDefaultCodePage : name;
}

} // namespace agregar
