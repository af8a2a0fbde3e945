#pragma once

#include "RowSet.h"

#include <QAbstractTableModel>

namespace agregar {

// A read-only table over a RowSet: one column per field, titled with the field's name.
// Cells show values as the library formats them (its decimal separator and date format),
// numbers aligned right; Qt::EditRole gives the value itself.
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(RowSet rows);
    // No fields and no rows.
    void clear() { setRows({}); }

    const QStringList &fieldNames() const { return m_rows.fields; }
    // The value of field (0-based) in row.
    QVariant value(int row, int field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    RowSet m_rows;
};

// The text a cell shows for value: empty for null, numbers with the library's decimal
// separator, dates in its short date format.
QString displayText(const QVariant &value);
// Numbers line up on the right, everything else on the left.
Qt::Alignment cellAlignment(const QVariant &value);

} // namespace agregar
