/*
 * Copies a query's result into memory: the field names once, then one value list per row. Later
 * display and number checks then need no open cursor.
 */
#include "RowSet.h"

#include "session/Query.h"

namespace agregar {

RowSet RowSet::read(Query &query)
{
    RowSet set;
    const int count = query.fieldCount();
    for (int i = 0; i < count; ++i)
        set.fields.append(query.fieldName(i));
    // The loop starts at the query's current row, so rows the query has already passed are not
    // read. Reserving count slots avoids regrowing each row's list.
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(query.value(i));
        set.rows.append(std::move(row));
    }
    return set;
}

RowSet RowSet::select(const QStringList &statement)
{
    Query query;
    query.setSql(statement);
    query.open();
    return read(query);
}

} // namespace agregar
