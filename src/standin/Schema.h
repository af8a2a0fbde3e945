#pragma once

#include <QString>
#include <QStringList>

namespace agregar::standin {

// The stand-in's layout: the main file ("server") and one file per host schema.
class Schema
{
public:
    // The host schemas, in attach order.
    static QStringList names();
    // The file of a schema beside the main file.
    static QString fileOf(const QString &mainPath, const QString &schema);
};

} // namespace agregar::standin
