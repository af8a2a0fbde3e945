#include "ServerKinds.h"

#include "Errors.h"
#include "Query.h"

#include <QList>
#include <QSqlError>

namespace agregar {

namespace {

// Oracle through one of Qt's drivers, which an installation adds beside Qt's own (none of
// them is part of Debian's Qt, nor are the Oracle clients they need).
void openOracle(const QString &driver, const QString &driverTitle, const QString &connectionName,
                const QString &database, const QString &user, const QString &password)
{
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        // An empty name is Oracle's local default database; without the driver the
        // likelier story is a block that lacks the line.
        if (database.isEmpty())
            throw DatabaseError(QStringLiteral(
                "A configuração da conexão não informa o servidor: \"SERVER NAME\" falta ou está vazio."));
        throw DatabaseError(
            QStringLiteral(
                "O driver %1 do Qt (%2) não está instalado neste computador: não é possível conectar a \"%3\".")
                .arg(driverTitle, driver, database));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        throw DatabaseError(databaseMessage(db.lastError()));
}

// Which "SERVER NAME" reaches which server, through which Qt driver, in which dialect.
// The two Oracle kinds are built in; the stand-in adds "sqlite:" when it is linked.
QList<ServerKind> &kinds()
{
    static QList<ServerKind> registered{
        // "odbc:" then an ODBC data source name, or a connection string such as
        // "DRIVER={Oracle in OraClient19Home1};DBQ=host:1521/SERVICE": the Oracle ODBC driver.
        {QStringLiteral("odbc:"),
         QStringLiteral("QODBC"),
         SqlDialect::Oracle,
         [](const QString &connectionName, const QString &location, const QString &user, const QString &password) {
             openOracle(QStringLiteral("QODBC"), QStringLiteral("ODBC"), connectionName, location, user, password);
         },
         {}},
        // Any other name is an Oracle connect identifier (a TNS alias, //host:1521/SERVICE)
        // for Qt's OCI driver over the installation's Oracle client.
        {QString(),
         QStringLiteral("QOCI"),
         SqlDialect::Oracle,
         [](const QString &connectionName, const QString &location, const QString &user, const QString &password) {
             openOracle(QStringLiteral("QOCI"), QStringLiteral("Oracle"), connectionName, location, user, password);
         },
         {}},
    };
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

const ServerKind &ServerKinds::forServerName(const QString &serverName)
{
    // The longest prefix wins: the Oracle connect identifier's empty one matches all.
    const ServerKind *found = nullptr;
    for (const ServerKind &kind : kinds()) {
        if (serverName.startsWith(kind.prefix) && (!found || kind.prefix.size() > found->prefix.size()))
            found = &kind;
    }
    if (!found)
        throw DatabaseError(QStringLiteral("Nenhum tipo de servidor aceita \"%1\".").arg(serverName));
    return *found;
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

QString ServerKinds::statementText(const QSqlDatabase &db, const QString &sql)
{
    const QString driver = db.driverName();
    for (const ServerKind &kind : kinds()) {
        if (kind.driverName == driver)
            return kind.statementText ? kind.statementText(sql) : sql;
    }
    return sql;
}

} // namespace agregar
