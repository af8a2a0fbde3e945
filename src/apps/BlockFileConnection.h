#pragma once

#include <QCommandLineOption>
#include <QString>

namespace agregar {

// Connects the library's data module with the connection block in file, as the host's
// DBSyncXE does with the block it passes. Throws FileError or DatabaseError.
void connectWithBlockFile(const QString &file);

// --connection FILE: the connection block every command connects with.
QCommandLineOption connectionOption();

} // namespace agregar
