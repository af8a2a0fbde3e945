#include "BlockFileConnection.h"

#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"

#include <QFile>

namespace agregar {

void connectWithBlockFile(const QString &file)
{
    QFile block(file);
    if (!block.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(file, block.errorString()));
    const QByteArray bytes = block.readAll();
    Global_Library->setParams(ConnectionBlock::fromHostBytes(bytes.constData()));
    Global_Library->open();
}

QCommandLineOption connectionOption()
{
    return {QStringLiteral("connection"), QStringLiteral("The connection block of the host's database."),
            QStringLiteral("FILE")};
}

} // namespace agregar
