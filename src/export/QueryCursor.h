/*
 * Adapts a Query to the RowCursor interface by forwarding each call to the referenced query, which
 * must outlive this cursor because only a reference is kept.
 */
#pragma once

#include "RowCursor.h"
#include "session/Query.h"

namespace agregar {

// An open Query read as a RowCursor.
class QueryCursor : public RowCursor
{
public:
    explicit QueryCursor(Query &query) : m_query(query) {}

    int fieldIndex(const QString &name) const override { return m_query.fieldIndex(name); }
    QVariant value(int index) const override { return m_query.value(index); }
    bool eof() const override { return m_query.eof(); }
    void next() override { m_query.next(); }

private:
    Query &m_query;
};

} // namespace agregar
