#pragma once

struct sqlite3;

namespace agregar::standin {

// Oracle's condition regexp_like(source, pattern [, match_parameter]) as a SQLite
// function, so that "where regexp_like(...)" and "not regexp_like(...)" read the same on
// both servers: 1 on a match, 0 without one, null when the source or the pattern is null
// (Oracle's empty text included), as Oracle leaves such a condition unknown. A number is
// matched as to_char writes it. The match parameter takes Oracle's letters i, c, n, m
// and x. The patterns are those a POSIX extended expression and Qt's share (anchors,
// classes, bounds such as {0,13}); one Qt cannot read fails with an ORA- error.
class OracleRegexp
{
public:
    // Throws DatabaseError when SQLite refuses the registration.
    static void registerOn(sqlite3 *db);
};

} // namespace agregar::standin
