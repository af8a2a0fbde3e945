#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The stand-in host database: SQLite files that hold every host object the library
// uses, with the host's functions and the Oracle behaviours the library relies on.
//
// A stand-in at PATH is the main file PATH (the "server": logins, role, settings) and
// one file per host schema beside it, PATH.vanto, PATH.vanto_fis, ..., attached under
// the schema's own name.
namespace agregar::standin {

// The host schemas, in attach order.
QStringList schemaNames();

// Makes a freshly opened QSQLITE connection to PATH behave as a host session:
// attaches the schema files, registers the Oracle-behaviour and host functions,
// creates the DUAL view, and checks the login. Throws agregar::DatabaseError (with an
// Oracle-like message, never the password) when PATH is no stand-in or the login is
// refused; the caller then closes the connection.
void prepareConnection(QSqlDatabase &db, const QString &path, const QString &user,
                       const QString &password);

struct InitOptions
{
    bool demo = false;
    int scale = 1;
};

// Creates a stand-in at path (refusing to overwrite an existing one), its ready
// connection block path + ".conn" (mode 0600) and, when the installation has none,
// the role password setting. Returns the path of the connection block.
QString createDatabase(const QString &path, const InitOptions &options);

// Adds a login to the stand-in at path, or replaces the one of that name (names are
// kept in upper case): an empty companies list lets it work with every company, rows
// added later included; otherwise with exactly those. For tests and administrators.
void addLogin(const QString &path, const QString &user, const QString &password,
              const QList<int> &companies = {});

} // namespace agregar::standin
