#pragma once

#include <QString>

namespace agregar::standin {

// The DDL of a schema ("vanto_ven", ...) or of the main file ("server"), with
// schema-qualified names, for a connection that has every schema attached. Kept as .sql
// files in the tools' resources.
QString schemaDdl(const QString &name);

} // namespace agregar::standin
