#include "Standin.h"

#include "ConnectionSetup.h"
#include "DatabaseCreator.h"
#include "PasswordHash.h"
#include "Schema.h"
#include "SqliteStatement.h"
#include "session/Errors.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace agregar::standin {

QStringList schemaNames()
{
    return Schema::names();
}

void prepareConnection(QSqlDatabase &db, const QString &path, const QString &user,
                       const QString &password)
{
    ConnectionSetup::prepare(db, path, user, password);
}

QString createDatabase(const QString &path, const InitOptions &options)
{
    return DatabaseCreator::create(path, options).connectionFile;
}

void addLogin(const QString &path, const QString &user, const QString &password,
              const QList<int> &companies)
{
    if (!QFileInfo(path).isFile())
        throw FileError(QStringLiteral("%1 is no stand-in.").arg(path));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto closer = qScopeGuard([db] { sqlite3_close_v2(db); });
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));

    const QString name = user.trimmed().toUpper();
    const QByteArray salt = PasswordHash::newSalt();
    SqliteStatement::exec(db, QStringLiteral("BEGIN"));
    try {
        SqliteStatement login(db,
                              "INSERT OR REPLACE INTO main.standin_login (user_name, "
                              "password_salt, password_hash, all_companies) VALUES (?, ?, ?, ?)");
        login.run(name, salt, PasswordHash::hash(salt, password), companies.isEmpty() ? 1 : 0);
        SqliteStatement clear(db, "DELETE FROM main.standin_login_company WHERE user_name = ?");
        clear.run(name);
        SqliteStatement company(db, "INSERT OR IGNORE INTO main.standin_login_company "
                                    "(user_name, codigo_empresa) VALUES (?, ?)");
        for (int code : companies)
            company.run(name, code);
        SqliteStatement::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        SqliteStatement::exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace agregar::standin
