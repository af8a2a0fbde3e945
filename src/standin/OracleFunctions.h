#pragma once

struct sqlite3;

namespace agregar::standin {

// Oracle's built-ins that the library's statements use, as SQLite functions with
// Oracle's meaning: standin_concat for || (StatementRewrite), decode, nvl, to_number (exact for long digit strings),
// to_char, upper/lower that know accented letters, sum in decimal (OracleSum) and regexp_like (OracleRegexp). Errors
// carry Oracle's texts ("ORA-01722: invalid number", ...).
class OracleFunctions
{
public:
    // Throws DatabaseError when SQLite refuses a registration.
    static void registerOn(sqlite3 *db);
};

} // namespace agregar::standin
