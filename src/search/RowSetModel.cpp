/*
 * Presents a RowSet to Qt views as a flat, read-only table. setRows swaps the whole set inside a
 * model reset, and value bounds-checks its indexes. data picks the display text, the raw value or
 * the alignment by role, through displayText and cellAlignment. Column headers come from the field
 * names.
 */
#include "RowSetModel.h"

#include "NumberWord.h"
#include "session/FormatSettings.h"

namespace agregar {

Qt::Alignment cellAlignment(const QVariant &value)
{
    // The horizontal choice is combined with vertical centring, so every cell is centred in its
    // row height.
    return (isNumberValue(value) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QString displayText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const FormatSettings &format = FormatSettings::library();
    // Doubles and floats go through the library's formatter. Other types, integers included, fall
    // through to toString, which adds no separator handling.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format.fromDouble(value.toDouble());
    case QMetaType::QDate:
        return format.fromDate(value.toDate());
    case QMetaType::QDateTime:
        return format.fromDateTime(value.toDateTime());
    default:
        return value.toString();
    }
}

void RowSetModel::setRows(RowSet rows)
{
    // The reset brackets the move, so attached views drop every cached index and row or column
    // count before the new set appears.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariant RowSetModel::value(int row, int field) const
{
    // Indexes outside the set give a null variant, just as a null cell does. A row shorter than
    // the field list also gives null, through QList::value.
    if (row < 0 || row >= m_rows.rows.size() || field < 0 || field >= m_rows.fields.size())
        return {};
    return m_rows.rows[row].value(field);
}

int RowSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.rows.size());
}

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.fields.size());
}

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    // This rejects an invalid index and any index that has a parent, so a view can never reach
    // past the flat table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant cell = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(cell);
    case Qt::EditRole:
        return cell;
    case Qt::TextAlignmentRole:
        return QVariant(cellAlignment(cell));
    default:
        return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_rows.fields.size())
        return m_rows.fields[section];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString(); // the row indicator carries no number
    return {};
}

Qt::ItemFlags RowSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is left out, so views never open an editor, even though EditRole returns the
    // raw value.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace agregar
