#pragma once

#include "SqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace agregar {

// A kind of server that the data module opens when the "SERVER NAME" starts with its
// prefix. The session knows Oracle's two ("odbc:" for the ODBC driver, any other name for
// the OCI driver); whoever provides another (the stand-in) registers it at start-up, so
// the session never depends on it.
struct ServerKind
{
    QString prefix;     // "sqlite:"
    QString driverName; // the Qt SQL driver its connections use
    SqlDialect dialect;
    // Opens the connection named connectionName at location (the server name after the
    // prefix) as a host session for user, or throws DatabaseError and leaves it closed.
    std::function<void(const QString &connectionName, const QString &location, const QString &user,
                       const QString &password)>
        open;
    // The text the driver prepares for a statement of the library; none: the text itself.
    std::function<QString(const QString &sql)> statementText;
};

class ServerKinds
{
public:
    // Registers kind; a later registration of the same prefix replaces it.
    static void add(ServerKind kind);
    static void remove(const QString &prefix);
    // The kind with the longest prefix that serverName starts with.
    static const ServerKind &forServerName(const QString &serverName);
    // The dialect of an open connection: by its driver, Oracle's for QOCI.
    static SqlDialect dialectOf(const QSqlDatabase &db);
    // sql as the server of db is to prepare it.
    static QString statementText(const QSqlDatabase &db, const QString &sql);
};

} // namespace agregar
