#pragma once

#include <QString>

struct sqlite3;

namespace agregar::standin {

class SessionState;

// The host's routines as SQLite functions over one connection's session state:
// standin_set_role, vanto_set_nls_parameters, pkg_vanto_set_empresa,
// pkg_vanto_get_empresa, vanto_permissao_empresa, standin_sysdate, standin_user.
class HostFunctions
{
public:
    // Each registration takes a reference to state. Throws DatabaseError when SQLite
    // refuses one.
    static void registerOn(sqlite3 *db, SessionState *state);

    // The stand-in server's clock, local time shifted by the session's offset, as the
    // stand-in stores dates.
    static QString sysdate(const SessionState &state);
};

} // namespace agregar::standin
