#include "InstallationSettings.h"

#include "Errors.h"
#include "GivenFile.h"
#include "IniText.h"
#include "UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

GivenFile settingsFile(const QString &path)
{
    return GivenFile(QStringLiteral("de configurações"), path);
}

// The file holds the role's password: anyone else who can read it can enable the role.
void warnWhenOthersCanRead(const QString &path)
{
    static QSet<QString> warned;
    if (warned.contains(path))
        return;
    if (UserSettingsFile::readableByOthers(path)) {
        warned.insert(path);
        qWarning("agregar: o arquivo de configuração %s pode ser lido por outros usuários, "
                 "e ele guarda a senha do papel da aplicação: execute chmod 600 nele.",
                 qUtf8Printable(path));
    }
}

// Read whole as the file a program is given (a FIFO or a device would hang QSettings);
// none when there is no file. Only a regular file read gets the warning above.
QHash<QString, QString> readSettings(const QString &path)
{
    const std::optional<QByteArray> bytes = settingsFile(path).readIfThere();
    if (!bytes)
        return {};
    warnWhenOthersCanRead(path);
    return IniText::parse(*bytes);
}

} // namespace

QString InstallationSettings::rolePassword()
{
    return readSettings(filePath()).value(kRolePassword);
}

void InstallationSettings::setRolePassword(const QString &password)
{
    const QString path = filePath();
    // QSettings reads what is there before it writes: only a regular file of a sane size.
    settingsFile(path).readIfThere();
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
        throw FileError(QStringLiteral("%1: não foi possível gravar a configuração.").arg(path));
}

QString InstallationSettings::codePage()
{
    return readSettings(filePath()).value(kCodePage);
}

} // namespace agregar
