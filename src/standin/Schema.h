#pragma once

#include <QString>
#include <QStringList>

namespace agregar::standin {

// The stand-in's layout: the main file ("server") and one file per host schema, and the
// DDL of each, kept as .sql files in the library's resources.
class Schema
{
public:
    // The host schemas, in attach order.
    static QStringList names();
    // The file of a schema beside the main file.
    static QString fileOf(const QString &mainPath, const QString &schema);
    // The DDL of a schema ("vanto_ven", ...) or of the main file ("server"), with
    // schema-qualified names, for a connection that has every schema attached.
    static QString ddl(const QString &name);
};

} // namespace agregar::standin
