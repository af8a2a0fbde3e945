#pragma once

#include <QString>

namespace agregar {

// A folder named by the user that does not exist yet is offered to be created, in the
// folder chooser and in the export window alike.
namespace FolderCreation {

// "A pasta "..." não existe. Deseja criá-la?", the folder in the system's notation.
QString question(const QString &folder);

// Creates folder with the folders above it that are missing. Throws FileError naming
// the folder when the system refuses.
void create(const QString &folder);

} // namespace FolderCreation

} // namespace agregar
