#include "ServerKinds.h"

#include <QList>

namespace agregar {

namespace {
QList<ServerKind> &kinds()
{
    static QList<ServerKind> registered;
    return registered;
}
} // namespace

void ServerKinds::add(ServerKind kind)
{
    remove(kind.prefix);
    kinds().append(std::move(kind));
}

void ServerKinds::remove(const QString &prefix)
{
    kinds().removeIf([&](const ServerKind &k) { return k.prefix == prefix; });
}

const ServerKind *ServerKinds::forServerName(const QString &serverName)
{
    for (const ServerKind &kind : kinds()) {
        if (serverName.startsWith(kind.prefix))
            return &kind;
    }
    return nullptr;
}

SqlDialect ServerKinds::dialectOf(const QSqlDatabase &db)
{
    const QString driver = db.driverName();
    for (const ServerKind &kind : kinds()) {
        if (kind.driverName == driver)
            return kind.dialect;
    }
    return SqlDialect::Oracle;
}

} // namespace agregar
