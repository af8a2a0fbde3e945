#include "PositionalStatement.h"

#include "SqlDialect.h"

#include <QDate>

namespace agregar {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

PositionalStatement::PositionalStatement(const QString &sql, SqlDialect dialect,
                                         const std::function<QVariant(const QString &)> &valueOf)
{
    m_text.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sql[j] != c)
                ++j;
            m_text += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = i;
            while (j < n && sql[j] != u'\n')
                ++j;
            m_text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            m_text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QVariant value = valueOf(sql.mid(i + 1, j - i - 1).toLower());
            if (value.typeId() == QMetaType::QDate) {
                m_text += BoundDate::Placeholder.text(dialect);
                m_values.append(BoundDate::value(dialect, value.toDate()));
            } else {
                m_text += u'?';
                m_values.append(value);
            }
            i = j;
        } else {
            m_text += c;
            ++i;
        }
    }
}

} // namespace agregar
