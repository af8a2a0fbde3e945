/*
 * Words the question about a missing folder and creates the folder with its missing parents,
 * reporting the system's refusal as a FileError.
 */
#include "FolderCreation.h"

#include "Errors.h"

#include <QDir>
#include <filesystem>
#include <system_error>

namespace agregar::FolderCreation {

QString question(const QString &folder)
{
    return QStringLiteral("A pasta \"%1\" não existe.\nDeseja criá-la?").arg(QDir::toNativeSeparators(folder));
}

void create(const QString &folder)
{
    std::error_code error;
    // The error_code form reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) {
        throw FileError(QStringLiteral("Não foi possível criar a pasta \"%1\": %2")
                            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message())));
    }
}

} // namespace agregar::FolderCreation
