#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace agregar::standin {

// The stand-in's layout: the main file ("server") and one file per host schema.
class Schema
{
public:
    // The host schemas, in attach order.
    static QStringList names();
    // The file of a schema beside the main file.
    static QString fileOf(const QString &mainPath, const QString &schema);
    // Throws FileError naming the first schema file beside mainPath that is not there or
    // is no regular file (SQLite would make a missing one anew, and wait on a FIFO).
    static void checkFiles(const QString &mainPath);
    // Attaches every schema file beside mainPath to db under the schema's name (those not
    // attached yet).
    static void attachAll(sqlite3 *db, const QString &mainPath);
};

} // namespace agregar::standin
