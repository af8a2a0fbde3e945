#pragma once

struct sqlite3;

namespace agregar::standin {

// Oracle's built-ins that the library's statements use, as SQLite functions with
// Oracle's meaning: decode, nvl, to_number, to_char, and upper/lower that know accented
// letters. Errors carry Oracle's texts ("ORA-01722: invalid number", ...).
class OracleFunctions
{
public:
    // Throws DatabaseError when SQLite refuses a registration.
    static void registerOn(sqlite3 *db);
};

} // namespace agregar::standin
