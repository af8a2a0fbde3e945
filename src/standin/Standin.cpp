#include "Standin.h"

#include "ConnectionSetup.h"
#include "Schema.h"
#include "StatementRewrite.h"
#include "session/Errors.h"
#include "session/Query.h"
#include "session/ServerKinds.h"

#include <QFileInfo>
#include <QSqlError>

namespace agregar::standin {

namespace {

void openServer(const QString &connectionName, const QString &path, const QString &user, const QString &password)
{
    // SQLite would create an empty file for a wrong path; a server that isn't there is
    // an error, not a new database.
    if (!QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        throw DatabaseError(databaseMessage(db.lastError()));
    // If preparing fails in any way, the connection is closed before the exception leaves, so no
    // half-prepared session stays open under connectionName.
    try {
        prepareConnection(db, path, user, password);
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace

void registerServerKind()
{
    ServerKinds::add({QString::fromUtf16(serverPrefix), QStringLiteral("QSQLITE"), SqlDialect::Standin, openServer,
                      StatementRewrite::forSqlite});
}

QStringList schemaNames()
{
    return Schema::names();
}

void prepareConnection(QSqlDatabase &db, const QString &path, const QString &user, const QString &password)
{
    ConnectionSetup::prepare(db, path, user, password);
}

} // namespace agregar::standin
