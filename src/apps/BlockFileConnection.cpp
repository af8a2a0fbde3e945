/*
 * Opens the library's data module with the host connection block read from a file, and supplies
 * the --connection FILE option whose value commands pass to connectWithBlockFile.
 */
#include "BlockFileConnection.h"

#include "ConnectionFile.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"

namespace agregar {

void connectWithBlockFile(const QString &file)
{
    const QByteArray bytes = connectionFile(file).read();
    Global_Library->setParams(ConnectionBlock::fromHostBytes(bytes.constData()));
    Global_Library->open();
}

QCommandLineOption connectionOption()
{
    return {QStringLiteral("connection"), QStringLiteral("The connection block of the host's database."),
            QStringLiteral("FILE")};
}

} // namespace agregar
