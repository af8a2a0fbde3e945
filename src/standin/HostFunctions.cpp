/*
 * Exposes the host package's routines to SQLite as functions that share one connection's
 * SessionState. The state reaches each function as its user data, registered through acquire and
 * release. standin_set_role checks the role's name and password and sets roleEnabled. Until then,
 * every pkg_vanto_/vanto_ function fails with the host's "must be declared" error. standin_sysdate
 * and standin_user skip that check. Failures come back as Oracle's error texts.
 */
#include "HostFunctions.h"

#include "OracleErrors.h"
#include "OracleNumber.h"
#include "PasswordHash.h"
#include "SessionState.h"
#include "SqliteFunctionValues.h"
#include "session/Errors.h"

#include <QDateTime>
#include <sqlite3.h>

#include <cmath>

namespace agregar::standin {

namespace {

const char *const kRoleName = "VANTO_USER";

SessionState &stateOf(sqlite3_context *ctx)
{
    // The user data is the pointer that add registered through SessionState::acquire, so it is the
    // same state for every function on the connection.
    return *static_cast<SessionState *>(sqlite3_user_data(ctx));
}

// A numeric argument as Oracle would convert it; nullopt for null, false in ok for text
// that is no number.
std::optional<double> numberArgument(sqlite3_value *value, bool &ok)
{
    // ok starts true, so only text that is no number turns it false; null input leaves it true and
    // returns nullopt.
    ok = true;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default: {
        const QString text = textOf(value);
        // Oracle has no empty text, so '' counts as null rather than as a bad number.
        if (text.isEmpty())
            return std::nullopt;
        const auto number = OracleNumber::parse(text);
        if (!number) {
            ok = false;
            return std::nullopt;
        }
        // Whole parses become doubles too: "42" gives 42.0.
        if (const auto *whole = std::get_if<qint64>(&*number))
            return static_cast<double>(*whole);
        return std::get<double>(*number);
    }
    }
}

// standin_set_role(role, password): SET ROLE ... IDENTIFIED BY ...
void setRole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SessionState &state = stateOf(ctx);
    const QString role = textOf(argv[0]).trimmed().toUpper();
    // An unknown name and a state with no known role give the same ORA-01919 text; the name is
    // shown after trim and upper-casing, so " vanto_user " passes.
    if (role != QLatin1String(kRoleName) || !state.roleKnown) {
        const QString message = QStringLiteral("ORA-01919: role '%1' does not exist").arg(role);
        sqlite3_result_error(ctx, message.toUtf8().constData(), -1);
        return;
    }
    // The given password is checked against the stored salt and hash; a wrong password leaves
    // roleEnabled as it was.
    if (!PasswordHash::matches(state.roleSalt, state.roleHash, textOf(argv[1]))) {
        sqlite3_result_error(ctx, "ORA-01979: missing or invalid password for role 'VANTO_USER'", -1);
        return;
    }
    state.roleEnabled = true;
    sqlite3_result_null(ctx);
}

// The host's package is granted through the application role: a session that has not
// enabled it does not see the package, as on the host's database.
bool roleGranted(sqlite3_context *ctx)
{
    if (stateOf(ctx).roleEnabled)
        return true;
    // roleGranted sets the error result itself, so callers only return when it gives false.
    sqlite3_result_error(ctx, "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'VANTO.PKG_VANTO' must be declared",
                         -1);
    return false;
}

void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (!roleGranted(ctx))
        return;
    sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (!roleGranted(ctx))
        return;
    bool ok = true;
    // A null or empty argument stores nullopt, which clears the company.
    const auto company = numberArgument(argv[0], ok);
    if (!ok) {
        // Bad text here raises ORA-06502, whereas vanto_permissao_empresa raises ORA-01722 for the
        // same input.
        sqlite3_result_error(ctx, "ORA-06502: PL/SQL: numeric or value error", -1);
        return;
    }
    stateOf(ctx).company = company;
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (!roleGranted(ctx))
        return;
    const auto &company = stateOf(ctx).company;
    if (!company) {
        sqlite3_result_null(ctx);
        return;
    }
    // Whole values come back as integers, so a company stored as 7.0 reads back as 7.
    const auto value = OracleNumber::normalize(*company);
    if (const auto *whole = std::get_if<qint64>(&value))
        sqlite3_result_int64(ctx, *whole);
    else
        sqlite3_result_double(ctx, std::get<double>(value));
}

void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (!roleGranted(ctx))
        return;
    bool ok = true;
    const auto company = numberArgument(argv[0], ok);
    if (!ok) {
        sqlite3_result_error(ctx, OracleErrors::InvalidNumber, -1);
        return;
    }
    // A null company gives 0, not null; otherwise mayWorkWith decides between 1 and 0.
    sqlite3_result_int(ctx, company && stateOf(ctx).mayWorkWith(*company) ? 1 : 0);
}

void sysdateFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    // No role check: the clock is readable before SET ROLE.
    resultText(ctx, HostFunctions::sysdate(stateOf(ctx)));
}

void userFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, stateOf(ctx).user);
}

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

void add(sqlite3 *db, SessionState *state, const char *name, int argc, Function function)
{
    // Not deterministic: the results depend on the session and on the clock.
    if (sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8, SessionState::acquire(state), function, nullptr,
                                   nullptr, &SessionState::release)
        != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

QString HostFunctions::sysdate(const SessionState &state)
{
    // An offset of 3600 turns a local 10:00:00 into 11:00:00 in the returned text.
    return QDateTime::currentDateTime()
        .addSecs(state.sysdateOffsetSeconds)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void HostFunctions::registerOn(sqlite3 *db, SessionState *state)
{
    // Registration stops at the first failure, with the earlier functions already registered.
    add(db, state, "standin_set_role", 2, setRole);
    add(db, state, "vanto_set_nls_parameters", 0, setNlsParameters);
    add(db, state, "pkg_vanto_set_empresa", 1, setEmpresa);
    add(db, state, "pkg_vanto_get_empresa", 0, getEmpresa);
    add(db, state, "vanto_permissao_empresa", 1, permissaoEmpresa);
    add(db, state, "standin_sysdate", 0, sysdateFunction);
    add(db, state, "standin_user", 0, userFunction);
}

} // namespace agregar::standin
