#pragma once

#include "RecordLayout.h"

#include <QString>
#include <vector>

namespace agregar {

class RowCursor;

// The fields of one record whose values were cut to fit: bit i for field i of the layout.
using CutFields = quint32;

// Builds the records of one file from the rows of its cursor. The columns are looked up
// once, when the builder is made; a column the rows lack fails there, with the data
// access layer's error.
class RecordBuilder
{
public:
    RecordBuilder(const RecordLayout &layout, const RowCursor &rows);

    // Replaces out with the record of the cursor's current row (no line end), reusing
    // out's storage. Returns the fields whose values did not fit and were cut; the
    // record's text is the same either way. A value that cannot be converted throws
    // ConversionError naming its column.
    CutFields build(QString &out) const;

    // The current row's invoice number, for messages; empty when the file has none.
    QString invoiceNumber() const;

private:
    const RecordLayout &m_layout;
    const RowCursor &m_rows;
    std::vector<int> m_columns;
    int m_invoiceColumn = -1;
};

} // namespace agregar
