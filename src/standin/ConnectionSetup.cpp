#include "ConnectionSetup.h"

#include "ColumnLimits.h"
#include "HostFunctions.h"
#include "OracleFunctions.h"
#include "PasswordHash.h"
#include "PermittedCompaniesTable.h"
#include "Schema.h"
#include "SessionState.h"
#include "SqliteStatement.h"
#include "session/Errors.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

const auto kNoSuchServer = QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified");
const auto kLogonDenied = QStringLiteral("ORA-01017: invalid username/password; logon denied");

// A statement that finds a file locked by another session's writer waits this long
// before it fails, as an Oracle session waits on another's lock: as long as the code
// table import waits on another import's lock of its table (LOCK TABLE ... WAIT 5).
constexpr int kBusyTimeoutMs = 5000;

// Holds the set-up's own reference to the state until it returns.
class StateReference
{
public:
    explicit StateReference(SessionState *state) : m_state(SessionState::acquire(state)) {}
    ~StateReference() { SessionState::release(m_state); }
    StateReference(const StateReference &) = delete;
    StateReference &operator=(const StateReference &) = delete;
    SessionState *get() const { return m_state; }

private:
    SessionState *m_state;
};

bool isStandin(sqlite3 *db)
{
    try {
        SqliteStatement format(db, "SELECT value FROM main.standin_setting WHERE name = 'format'");
        if (!format.step())
            return false;
        SqliteStatement login(db, "SELECT count(*) FROM main.standin_login");
        return login.step();
    } catch (const DatabaseError &) {
        // A server busy with another writer is there all the same: say so.
        const int code = sqlite3_errcode(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw;
        return false; // no such table, or not an SQLite file at all
    }
}

void logIn(sqlite3 *db, SessionState &state, const QString &user, const QString &password)
{
    const QString name = user.trimmed().toUpper();
    SqliteStatement login(db,
                          "SELECT password_salt, password_hash, all_companies "
                          "FROM main.standin_login WHERE user_name = ?");
    login.bind(1, name);
    if (!login.step() || !PasswordHash::matches(login.text(0).toLatin1(), login.text(1).toLatin1(), password))
        throw DatabaseError(kLogonDenied);
    state.user = name;
    state.allCompanies = login.int64(2) != 0;
    if (!state.allCompanies) {
        SqliteStatement companies(db, "SELECT codigo_empresa FROM main.standin_login_company WHERE user_name = ?");
        companies.bind(1, name);
        while (companies.step())
            state.companies.insert(companies.int64(0));
    }
}

void readServerSettings(sqlite3 *db, SessionState &state)
{
    SqliteStatement role(db,
                         "SELECT password_salt, password_hash FROM main.standin_role "
                         "WHERE role_name = 'VANTO_USER'");
    if (role.step()) {
        state.roleKnown = true;
        state.roleSalt = role.text(0).toLatin1();
        state.roleHash = role.text(1).toLatin1();
    }
    SqliteStatement offset(db, "SELECT value FROM main.standin_setting WHERE name = 'sysdate_offset_seconds'");
    if (offset.step())
        state.sysdateOffsetSeconds = offset.text(0).trimmed().toLongLong();
}

} // namespace

sqlite3 *ConnectionSetup::handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        throw DatabaseError(QStringLiteral("A conexão do banco substituto não está aberta."));
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("O banco substituto precisa de uma conexão QSQLITE."));
    auto *sqlite = *static_cast<sqlite3 *const *>(handle.constData());
    if (!sqlite)
        throw DatabaseError(QStringLiteral("A conexão do banco substituto não está aberta."));
    return sqlite;
}

void ConnectionSetup::prepare(QSqlDatabase &db, const QString &path, const QString &user, const QString &password)
{
    sqlite3 *handle = handleOf(db);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    if (!isStandin(handle))
        throw DatabaseError(kNoSuchServer);
    // A stand-in whose schema file is gone is broken, not unknown: say which file.
    Schema::checkFiles(path);

    StateReference state(new SessionState);
    logIn(handle, *state.get(), user, password);
    readServerSettings(handle, *state.get());

    OracleFunctions::registerOn(handle);
    HostFunctions::registerOn(handle, state.get());
    PermittedCompaniesTable::registerOn(handle, state.get());
    Schema::attachAll(handle, path);
    ColumnLimits::installOn(handle, Schema::names());
    // Oracle's LIKE tells upper from lower case.
    SqliteStatement::exec(handle, QStringLiteral("PRAGMA case_sensitive_like = ON"));
    // A double-quoted name is always a name, as in Oracle: SQLite would otherwise take a
    // quoted name that matches no column for a string and run the statement.
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
    SqliteStatement::exec(handle,
                          QStringLiteral("DROP VIEW IF EXISTS temp.dual;"
                                         "CREATE TEMP VIEW dual AS SELECT 'X' AS dummy, "
                                         "standin_sysdate() AS sysdate, standin_user() AS user"));
}

} // namespace agregar::standin
