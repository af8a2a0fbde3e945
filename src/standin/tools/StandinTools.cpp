#include "StandinTools.h"

#include "DatabaseCreator.h"
#include "Logins.h"
#include "session/Errors.h"
#include "standin/SqliteStatement.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace agregar::standin {

QString createDatabase(const QString &path, const InitOptions &options)
{
    return DatabaseCreator::create(path, options).connectionFile;
}

void addLogin(const QString &path, const QString &user, const QString &password, const QList<int> &companies)
{
    if (!QFileInfo(path).isFile())
        throw FileError(QStringLiteral("%1 não é um banco substituto.").arg(path));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Closes the handle on every exit, a failed open included; sqlite3_close_v2 accepts the null
    // pointer a failed allocation leaves.
    const auto closer = qScopeGuard([db] { sqlite3_close_v2(db); });
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(db ? sqlite3_errmsg(db) : "memória insuficiente"));

    SqliteStatement::exec(db, QStringLiteral("BEGIN"));
    try {
        writeLogin(db, user, password, companies);
        SqliteStatement::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        SqliteStatement::exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace agregar::standin
