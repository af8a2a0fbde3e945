/*
 * Wraps a connection-block path as a GivenFile labelled "de conexão".
 */
#include "ConnectionFile.h"

namespace agregar {

GivenFile connectionFile(const QString &path)
{
    return GivenFile(QStringLiteral("de conexão"), path);
}

} // namespace agregar
