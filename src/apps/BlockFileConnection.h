#pragma once

#include <QString>

namespace agregar {

// Connects the library's data module with the connection block in file, as the host's
// DBSyncXE does with the block it passes. Throws FileError or DatabaseError.
void connectWithBlockFile(const QString &file);

} // namespace agregar
