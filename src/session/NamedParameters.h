#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace agregar {

// Replaces each ":name" placeholder of sql by what replacement gives for its name (lower
// case), in order of appearance. Literals ('...'), quoted names ("..."), comments (-- and
// /* */), PL/SQL's ":=" and "::" are left as they stand.
QString replacePlaceholders(const QString &sql, const std::function<QString(const QString &name)> &replacement);

// Turns the placeholders into "?" and appends their names (lower case) to names.
QString namedToPositional(const QString &sql, QStringList &names);

} // namespace agregar
