#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <set>

namespace agregar::standin {

// What the host's server keeps per session, for one stand-in connection: who logged
// in, whether the application role is on, the package's current company, the login's
// companies and the server clock's shift. Every function and module registered on the
// connection holds one reference; SQLite drops them as it closes the connection, and the
// last one frees the state.
class SessionState
{
public:
    QString user; // upper case, as Oracle's USER
    bool roleEnabled = false;
    bool roleKnown = false; // the server holds a VANTO_USER role
    QByteArray roleSalt;
    QByteArray roleHash;
    std::optional<double> company; // set by the package, null before
    bool allCompanies = true;
    std::set<qint64> companies; // when not allCompanies
    qint64 sysdateOffsetSeconds = 0;

    bool mayWorkWith(double companyCode) const;

    // For SQLite's user-data pointers: acquire before registering, release as the
    // registration's destructor.
    static SessionState *acquire(SessionState *state);
    static void release(void *state);

private:
    int m_references = 0;
};

} // namespace agregar::standin
