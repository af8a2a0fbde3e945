#pragma once

#include <QString>
#include <QStringList>

namespace agregar {

// Turns the ":name" placeholders of sql into "?" and appends their names (lower case) to
// names in order of appearance. Literals ('...'), quoted names ("..."), comments (-- and
// /* */), PL/SQL's ":=" and "::" are left as they stand.
QString namedToPositional(const QString &sql, QStringList &names);

} // namespace agregar
