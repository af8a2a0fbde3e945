#pragma once

#include <QList>
#include <QString>

struct sqlite3;

namespace agregar::standin {

// Writes the login name (kept in upper case) with a salted hash of password into the
// stand-in open on db, replacing one of that name: an empty companies list lets it work
// with every company, rows added later included; otherwise with exactly those. Runs
// inside the caller's transaction.
void writeLogin(sqlite3 *db, const QString &name, const QString &password, const QList<int> &companies);

} // namespace agregar::standin
