#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The stand-in's tools: creating a stand-in (with demo data) and its logins (`agregar db`
// is DbCommand). The programs, the tests and the benchmark link them; the
// plug-in never does.
namespace agregar::standin {

struct InitOptions
{
    // The demo's volume grows with the scale by about 3 MB a unit; beyond this its
    // counts would no longer fit the generator's numbers, long before the disk is full.
    static constexpr int kMaxScale = 1000;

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
void addLogin(const QString &path, const QString &user, const QString &password, const QList<int> &companies = {});

} // namespace agregar::standin
