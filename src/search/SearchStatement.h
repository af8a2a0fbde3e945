#pragma once

#include <QString>
#include <QStringList>

namespace agregar {

// The statement of a search dialog as a list of whole lines: the caller's SELECT as one
// line (whatever line breaks it holds), wrapped as an inline view, then the WHERE marker,
// the filter line, the ORDER BY marker and the order line:
//
//   SELECT * FROM (
//   <the caller's statement>
//   )
//   /* Clausula WHERE */
//   WHERE ...                      after a search
//   /* Clausula ORDER BY */
//   ORDER BY "FIELD"               with an order field, or after a title click
//
// The markers are comments, so the text is a valid statement in every state. A search
// replaces only the filter line, a reorder only the order line.
class SearchStatement
{
public:
    static constexpr char16_t WhereMarker[] = u"/* Clausula WHERE */";
    static constexpr char16_t OrderByMarker[] = u"/* Clausula ORDER BY */";

    SearchStatement() = default;
    // Lines as they stand (a dialog that wraps the caller's statement its own way).
    explicit SearchStatement(QStringList lines) : m_lines(std::move(lines)) {}

    // The caller's statement wrapped, with no filter; when orderField is not empty, with
    // the order line for it trimmed of spaces and control characters.
    static SearchStatement around(const QString &callerSql, const QString &orderField = {});

    // "ORDER BY " and field as a quoted identifier.
    static QString orderLine(const QString &field);
    // The order a click on a column title gives: the order line, nulls last as Oracle
    // sorts them ascending (SQLite would put them first).
    static QString titleOrderLine(const QString &field);

    // Replaces whatever stands between the last WHERE marker and the last ORDER BY marker
    // by line. Throws Error when the markers are missing or out of order.
    void setFilter(const QString &line);
    // Replaces everything from the last ORDER BY marker on by the marker and line.
    void setOrder(const QString &line);
    // Adds line at the end, after whatever stands there.
    void append(const QString &line) { m_lines.append(line); }

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }

private:
    QStringList m_lines;
};

} // namespace agregar
