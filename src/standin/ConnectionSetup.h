#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace agregar::standin {

// Turns an open QSQLITE connection to a stand-in's main file into a host session (see
// prepareConnection in Standin.h).
class ConnectionSetup
{
public:
    static void prepare(QSqlDatabase &db, const QString &path, const QString &user, const QString &password);

    // The SQLite handle under a QSQLITE connection; throws DatabaseError for any other.
    static sqlite3 *handleOf(const QSqlDatabase &db);
};

} // namespace agregar::standin
