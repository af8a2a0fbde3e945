/*
 * Scans SQL one character at a time, copying quoted text and comments untouched and handing each
 * ":name" placeholder's name to a callback whose text takes its place. namedToPositional uses this
 * to build the "?" form and the ordered list of names.
 */
#include "NamedParameters.h"

namespace agregar {

namespace {

bool isNameStart(QChar c)
{
    // A name must begin with a letter or underscore, so ":=", ":1" and a lone ":" are copied as
    // plain characters.
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

QString replacePlaceholders(const QString &sql, const std::function<QString(const QString &name)> &replacement)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // A literal runs to the next matching quote; a doubled quote inside closes and reopens
            // it, which copies the same text.
            while (j < n && sql[j] != c)
                ++j;
            out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = i;
            while (j < n && sql[j] != u'\n')
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // "::" is no placeholder, nor is a name right after it.
            out += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // The name is lower-cased: ":Empresa" and ":EMPRESA" both give "empresa".
            out += replacement(sql.mid(i + 1, j - i - 1).toLower());
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString namedToPositional(const QString &sql, QStringList &names)
{
    return replacePlaceholders(sql, [&names](const QString &name) {
        // A name is appended once per occurrence, in order, so names matches the "?" marks one to
        // one.
        names.append(name);
        return QStringLiteral("?");
    });
}

} // namespace agregar
