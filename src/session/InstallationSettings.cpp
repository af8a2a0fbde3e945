#include "InstallationSettings.h"

#include "Errors.h"
#include "UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

namespace agregar {

namespace {
const auto kRolePassword = QStringLiteral("role/password");
const auto kCodePage = QStringLiteral("files/codepage");
} // namespace

QString InstallationSettings::filePath()
{
    const QString fromEnv = qEnvironmentVariable("AGREGAR_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return UserSettingsFile::defaultPath();
}

namespace {

// The file holds the role's password: anyone else who can read it can enable the role.
void warnWhenOthersCanRead(const QString &path)
{
    static QSet<QString> warned;
    if (!QFileInfo::exists(path) || warned.contains(path))
        return;
    if (UserSettingsFile::readableByOthers(path)) {
        warned.insert(path);
        qWarning("agregar: the settings file %s can be read by other users; "
                 "it holds the role password: chmod 600 it.",
                 qUtf8Printable(path));
    }
}

} // namespace

QString InstallationSettings::rolePassword()
{
    const QString path = filePath();
    warnWhenOthersCanRead(path);
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(kRolePassword).toString();
}

void InstallationSettings::setRolePassword(const QString &password)
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path)) {
        // Readable by its owner only from its first byte; QSettings keeps the mode.
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw FileError(QStringLiteral("%1: %2").arg(path, create.errorString()));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kRolePassword, password);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw FileError(QStringLiteral("%1: the settings could not be written.").arg(path));
}

QString InstallationSettings::codePage()
{
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(kCodePage).toString();
}

} // namespace agregar
