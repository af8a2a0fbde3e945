#pragma once

#include "RecordLayout.h"

#include <QString>
#include <vector>

namespace agregar {

class RowCursor;

// A set of fields of one record: bit i for field i of the layout.
using CutFields = quint32;

// What building one record found besides its text.
struct BuiltFields
{
    // Text values cut to fit their field (names, cities, the state registration): the
    // record is still right, the user learns of them.
    CutFields cut = 0;
    // Fields whose text is not their width, or numbers that lost digits to the cut: the
    // record does not fit its layout and must not reach a file.
    CutFields misfit = 0;
};

// Builds the records of one file from the rows of its cursor. The columns are looked up
// once, when the builder is made; a column the rows lack fails there, with the data
// access layer's error.
class RecordBuilder
{
public:
    RecordBuilder(const RecordLayout &layout, const RowCursor &rows);

    // Replaces out with the record of the cursor's current row (no line end), reusing
    // out's storage. The record's text is the rules' whatever the flags say. A value
    // that cannot be converted throws ConversionError naming its column.
    BuiltFields build(QString &out) const;

    // The current row's value of field i, as the record takes it, for messages.
    QString valueText(int field) const;
    // The current row's field i as its rule writes it, and as it would be uncut.
    QString fieldText(int field) const;
    QString uncutFieldText(int field) const;

    // The current row's invoice number, for messages; empty when the file has none.
    QString invoiceNumber() const;
    // What names the current row for the user: the invoice and the product of an invoice
    // file, the product of the product file, the partner's CNPJ or CPF; empty when the
    // layout has none of these.
    QString recordName() const;

private:
    bool appendField(QString &out, size_t field, bool cut) const;

    const RecordLayout &m_layout;
    const RowCursor &m_rows;
    std::vector<int> m_columns;
    int m_invoiceColumn = -1;
    int m_productColumn = -1;
    int m_partnerColumn = -1;
};

} // namespace agregar
