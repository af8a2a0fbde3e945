#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace agregar {

class Query;

// A result read whole into memory: its field names, in select-list order and as the
// database returns them, and every row's values in the fields' own types.
struct RowSet
{
    QStringList fields;
    QList<QVariantList> rows;

    // Reads the open query from its current row to the end.
    static RowSet read(Query &query);
    // Opens statement on the main connection and reads all of its result.
    static RowSet select(const QStringList &statement);
};

} // namespace agregar
