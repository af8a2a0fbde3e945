#pragma once

#include "export/RowCursor.h"
#include "session/Errors.h"

#include <QStringList>
#include <QVariantList>

// Rows given in the test, read like a query; optionally fails when it reaches a row.
class TableCursor : public agregar::RowCursor
{
public:
    TableCursor(QStringList columns, QList<QVariantList> rows) : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }

    // next() onto row `row` (counted from 0) throws a DatabaseError.
    void failAtRow(int row) { m_failAt = row; }

    int fieldIndex(const QString &name) const override
    {
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        throw agregar::DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    }
    QVariant value(int index) const override { return m_rows[m_row][index]; }
    bool eof() const override { return m_row >= m_rows.size(); }
    void next() override
    {
        ++m_row;
        if (m_row == m_failAt)
            throw agregar::DatabaseError(QStringLiteral("fetch failed"));
    }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_row = 0;
    int m_failAt = -1;
};
