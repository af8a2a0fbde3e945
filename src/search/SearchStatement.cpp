/*
 * Keeps the search statement as a list of lines with two comment markers. around builds the first
 * layout. setFilter and setOrder find the markers by searching from the end, then rewrite only the
 * lines after them, so the caller's text is never parsed.
 */
#include "SearchStatement.h"

#include "SqlQuoting.h"
#include "session/Errors.h"
#include "session/TrimmedText.h"

namespace agregar {

namespace {

// The last line that holds marker anywhere: a caller's statement that holds the same text
// comes before the dialog's own marker lines, so it never counts.
qsizetype lastLineHolding(const QStringList &lines, QStringView marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].contains(marker))
            return i;
    }
    return -1;
}

} // namespace

SearchStatement SearchStatement::around(const QString &callerSql, const QString &orderField)
{
    // The caller's statement is a single entry even when it holds line breaks, so the marker
    // positions stay fixed. The parentheses keep the caller's own WHERE or ORDER BY inside the
    // inline view.
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"),
                      QString::fromUtf16(WhereMarker), QString::fromUtf16(OrderByMarker)};
    if (!orderField.isEmpty())
        lines.append(orderLine(trimmedOfControls(orderField).toString()));
    return SearchStatement(std::move(lines));
}

QString SearchStatement::orderLine(const QString &field)
{
    return QStringLiteral("ORDER BY ") + quotedIdentifier(field);
}

QString SearchStatement::titleOrderLine(const QString &field)
{
    return orderLine(field) + QStringLiteral(" NULLS LAST");
}

void SearchStatement::setFilter(const QString &line)
{
    const qsizetype where = lastLineHolding(m_lines, WhereMarker);
    const qsizetype orderBy = lastLineHolding(m_lines, OrderByMarker);
    // This check also catches a missing ORDER BY marker (-1) when the WHERE marker exists.
    // Example, straight from around: where is 3 and orderBy is 4; remove(3, 1) drops the marker,
    // the marker goes back at 3 and the line at 4, and the ORDER BY marker moves to 5.
    if (where < 0 || orderBy < where)
        throw Error(QStringLiteral("A instrução de pesquisa perdeu suas marcas."));
    m_lines.remove(where, orderBy - where);
    m_lines.insert(where, QString::fromUtf16(WhereMarker));
    m_lines.insert(where + 1, line);
}

void SearchStatement::setOrder(const QString &line)
{
    const qsizetype orderBy = lastLineHolding(m_lines, OrderByMarker);
    if (orderBy < 0)
        throw Error(QStringLiteral("A instrução de pesquisa perdeu suas marcas."));
    // Cutting at the marker drops it and every line after it, including lines added with append,
    // before the marker and the new line go back.
    m_lines.resize(orderBy);
    m_lines.append(QString::fromUtf16(OrderByMarker));
    m_lines.append(line);
}

} // namespace agregar
