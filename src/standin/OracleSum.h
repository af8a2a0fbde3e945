#pragma once

struct sqlite3;

namespace agregar::standin {

// sum as Oracle computes it over NUMBER: exact decimal arithmetic (DecimalNumber), where
// SQLite's own sum adds doubles and an invoice's ICMS can come out a cent off. It
// replaces SQLite's sum on the connection, as an aggregate and as a window function.
// Nulls (and Oracle's empty text) are skipped; no value gives null. A whole result that
// fits comes back as an integer, any other as the double nearest to the exact sum, the
// types in which the export reads amounts. Text that is no number fails with
// "ORA-01722: invalid number".
class OracleSum
{
public:
    // Throws DatabaseError when SQLite refuses the registration.
    static void registerOn(sqlite3 *db);
};

} // namespace agregar::standin
