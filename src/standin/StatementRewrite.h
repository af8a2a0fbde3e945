#pragma once

#include <QString>

namespace agregar::standin {

// The text SQLite prepares for an Oracle statement of the library, where SQLite would
// read the same words otherwise than Oracle does. Oracle has no empty text, so a literal
// '' is NULL; and its || takes a null operand as empty text, where SQLite's gives null:
// a chain a || b || c becomes standin_concat(a, b, c). Operands are what SQLite binds
// tighter than || anyway (a literal, a name, a call, a bracketed expression, CASE ...
// END, a placeholder); a chain whose operand is none of these is left as it stands.
// Literals, quoted names and comments are never touched.
namespace StatementRewrite {
QString forSqlite(const QString &oracleSql);
}

} // namespace agregar::standin
