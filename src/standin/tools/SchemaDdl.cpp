#include "SchemaDdl.h"

#include "session/Errors.h"

#include <QFile>

// The resources of a static library are linked in only when something asks for them.
static void initStandinResources()
{
    Q_INIT_RESOURCE(standin);
}

namespace agregar::standin {

QString schemaDdl(const QString &name)
{
    static const bool initialised = (initStandinResources(), true);
    Q_UNUSED(initialised);
    QFile file(QStringLiteral(":/agregar/standin/sql/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O banco substituto não tem DDL para %1.").arg(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace agregar::standin
