/*
 * Stores one login under its trimmed upper-case name with a fresh salt and hash, replacing any row
 * of that name, then rebuilds its list of companies.
 */
#include "Logins.h"

#include "standin/PasswordHash.h"
#include "standin/SqliteStatement.h"

namespace agregar::standin {

void writeLogin(sqlite3 *db, const QString &name, const QString &password, const QList<int> &companies)
{
    const QString user = name.trimmed().toUpper();
    const QByteArray salt = PasswordHash::newSalt();
    SqliteStatement login(db,
                          "INSERT OR REPLACE INTO main.standin_login (user_name, "
                          "password_salt, password_hash, all_companies) VALUES (?, ?, ?, ?)");
    login.run(user, salt, PasswordHash::hash(salt, password), companies.isEmpty() ? 1 : 0);
    // Clearing first keeps no company from an earlier login of that name; an empty list leaves
    // none, with all_companies set to 1.
    SqliteStatement clear(db, "DELETE FROM main.standin_login_company WHERE user_name = ?");
    clear.run(user);
    SqliteStatement company(db,
                            "INSERT OR IGNORE INTO main.standin_login_company "
                            "(user_name, codigo_empresa) VALUES (?, ?)");
    for (int code : companies)
        company.run(user, code);
}

} // namespace agregar::standin
