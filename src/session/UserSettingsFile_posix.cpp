/*
 * Puts the settings file under XDG_CONFIG_HOME, or under ~/.config when that is unset or empty;
 * readableByOthers tests the group and other read bits.
 */
#include "UserSettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace agregar {

QString UserSettingsFile::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/agregar/agregar.conf");
}

bool UserSettingsFile::readableByOthers(const QString &path)
{
    return QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace agregar
