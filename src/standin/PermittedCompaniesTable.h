#pragma once

struct sqlite3;

namespace agregar::standin {

class SessionState;

// vanto.empresas_permitidas: a read-only virtual table with one column, codigo_empresa,
// listing the companies the connection's login may work with (every row of
// vanto_fis.empresa for a login that may work with all). The table is declared in the
// vanto file; its rows come from the module registered here on each connection.
class PermittedCompaniesTable
{
public:
    static constexpr const char *moduleName = "standin_empresas_permitidas";

    // Takes a reference to state. Throws DatabaseError when SQLite refuses.
    static void registerOn(sqlite3 *db, SessionState *state);
};

} // namespace agregar::standin
