#include "InstallationSettings.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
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

namespace {

// The file holds the role's password: anyone else who can read it can enable the role.
void warnWhenOthersCanRead(const QString &path)
{
    static QSet<QString> warned;
    const QFileInfo info(path);
    if (!info.exists() || warned.contains(path))
        return;
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (info.permissions() & others) {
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
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner))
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
    const QString name = settings.value(kCodePage).toString();
    return name.isEmpty() ? kDefaultCodePage : name;
}

} // namespace agregar
