#pragma once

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

// The prefix of a "SERVER NAME" that names a stand-in: "sqlite:PATH".
inline constexpr char16_t serverPrefix[] = u"sqlite:";

// Lets the data module open "sqlite:PATH" server names (idempotent). The plug-in's
// start-up, the programs and the tests call it; the session itself knows no stand-in.
void registerServerKind();

// The host schemas, in attach order.
QStringList schemaNames();

// Makes a freshly opened QSQLITE connection to PATH behave as a host session:
// attaches the schema files, registers the Oracle-behaviour and host functions,
// creates the DUAL view, and checks the login. Throws agregar::DatabaseError (with an
// Oracle-like message, never the password) when PATH is no stand-in or the login is
// refused; the caller then closes the connection.
void prepareConnection(QSqlDatabase &db, const QString &path, const QString &user, const QString &password);

} // namespace agregar::standin
