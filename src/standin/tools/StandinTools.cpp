#include "StandinTools.h"

#include "DatabaseCreator.h"
#include "DbCommand.h"
#include "session/Errors.h"
#include "standin/PasswordHash.h"
#include "standin/SqliteStatement.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace agregar::standin {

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

int runDbCommand(const QStringList &args)
{
    return DbCommand::run(args);
}

} // namespace agregar::standin
