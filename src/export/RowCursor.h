#pragma once

#include <QString>
#include <QVariant>

namespace agregar {

// Rows read forward only, one at a time, with columns found by name. The export reads
// its queries through this, and tests feed the record builders from tables.
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    // Case-insensitive; throws DatabaseError when the row has no such column.
    virtual int fieldIndex(const QString &name) const = 0;
    // The current row's value; null for SQL null.
    virtual QVariant value(int index) const = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
};

} // namespace agregar
