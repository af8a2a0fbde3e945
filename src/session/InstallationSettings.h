#pragma once

#include <QString>

namespace agregar {

// The settings of one installation of the library, in an INI file readable only by its
// owner: the file named by the environment variable AGREGAR_SETTINGS, or else
// $XDG_CONFIG_HOME/agregar/agregar.conf (~/.config/agregar/agregar.conf); on Windows
// %PROGRAMDATA%\agregar\agregar.conf, one for all the workstation's users.
//
//   [role]
//   password=...        the password of the application role VANTO_USER
//   [files]
//   codepage=windows-1252
//
// Reading refuses at once, with a FileError naming the file, anything but a regular file
// of a sane size; a file that is not there holds no setting.
class InstallationSettings
{
public:
    static QString filePath();

    // Empty when the installation has not set one.
    static QString rolePassword();
    static void setRolePassword(const QString &password);

    // Empty when the installation has not set one (CodePage then takes the system's).
    static QString codePage();
};

} // namespace agregar
