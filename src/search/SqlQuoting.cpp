/*
 * Two escaping helpers, each doubling only its own quote character: doubledQuotes for text inside
 * single quotes, quotedIdentifier for names inside double quotes. Example: a"b becomes "a""b".
 */
#include "SqlQuoting.h"

namespace agregar {

QString doubledQuotes(const QString &text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString quotedIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

} // namespace agregar
