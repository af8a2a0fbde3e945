/*
 * Serves rows held in memory through the eleven grid columns, each column bound to a field index
 * in m_columns. fieldOf turns a column into its field, and value guards every lookup, so an
 * unbound column, a missing field or a row outside the set reads as null. The check column's field
 * carries the ticks: isTicked reads it and setTicked writes 1 or 0 into the row. Colours come from
 * rowColour, which depends on m_currentRow and m_activeStateShown. setRows and setColumns reset
 * the whole model, while the other setters signal only the rows and roles they change.
 */
#include "MultiSelectModel.h"

#include "RowSetModel.h"
#include "session/Errors.h"

namespace agregar {

namespace {

// A tick or an active state: the value's text is "1".
bool readsOne(const QVariant &value)
{
    // The comparison goes through displayText, so what counts is how the value shows, not its
    // type; null or 0 never count.
    return displayText(value) == u"1";
}

} // namespace

void MultiSelectModel::setRows(RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The old current row's index means nothing in the new rows, so it is dropped before the views
    // see them.
    m_currentRow = -1;
    endResetModel();
}

void MultiSelectModel::setColumns(const std::array<int, MultiSelectColumns::Count> &fields)
{
    beginResetModel();
    // A reset, because every cell's value and every header title may change with the bindings.
    m_columns = fields;
    endResetModel();
}

void MultiSelectModel::setActiveStateShown(bool shown)
{
    if (shown == m_activeStateShown)
        return;
    m_activeStateShown = shown;
    // Without rows, index(0, 0) would be invalid, so nothing is signalled.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void MultiSelectModel::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    const int previous = m_currentRow;
    m_currentRow = row;
    // Both rows are repainted: the previous one loses the highlight and the new one gains it.
    // rowChanged ignores -1, so a call from no current row signals only the new row.
    rowChanged(previous, {Qt::ForegroundRole, Qt::BackgroundRole});
    rowChanged(row, {Qt::ForegroundRole, Qt::BackgroundRole});
}

QVariant MultiSelectModel::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.rows.size() || field < 0 || field >= m_rows.fields.size())
        return {};
    return m_rows.rows[row].value(field);
}

int MultiSelectModel::fieldOf(int column) const
{
    return column >= 0 && column < MultiSelectColumns::Count ? m_columns[size_t(column)] : -1;
}

bool MultiSelectModel::isTicked(int row) const
{
    return readsOne(value(row, fieldOf(MultiSelectColumns::Selection)));
}

void MultiSelectModel::setTicked(int row, bool ticked)
{
    const int field = fieldOf(MultiSelectColumns::Selection);
    // Without a bound check column (single choice, field -1) or outside the rows, nothing is
    // written and nothing is signalled.
    if (row < 0 || row >= m_rows.rows.size() || field < 0 || field >= m_rows.fields.size())
        return;
    m_rows.rows[row][field] = ticked ? 1 : 0;
    const QModelIndex changed = index(row, MultiSelectColumns::Selection);
    // Only the check cell changes: the row's colour does not depend on its tick.
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole, Qt::EditRole});
}

void MultiSelectModel::changeTicks(TickChange change)
{
    for (int row = 0; row < rowCount(); ++row) {
        switch (change) {
        case TickChange::All:
            setTicked(row, true);
            break;
        case TickChange::None:
            setTicked(row, false);
            break;
        case TickChange::Invert:
            // Each row is read before it is written, and each row sends its own dataChanged.
            setTicked(row, !isTicked(row));
            break;
        }
    }
}

QStringList MultiSelectModel::chosenTexts(int field, bool multi, int currentRow) const
{
    if (field < 0 || field >= m_rows.fields.size())
        throw Error(QStringLiteral("O resultado não tem campo de número %1.").arg(field));
    QStringList texts;
    if (!multi) {
        // value gives null for a currentRow of -1 or past the rows, so the list still holds
        // exactly one text.
        texts.append(displayText(value(currentRow, field)));
        return texts;
    }
    for (int row = 0; row < rowCount(); ++row) {
        // A single row is chosen even when unticked: one unticked row gives one text, while two
        // unticked rows give an empty list.
        if (rowCount() == 1 || isTicked(row))
            texts.append(displayText(value(row, field)));
    }
    return texts;
}

int MultiSelectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.rows.size());
}

int MultiSelectModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : MultiSelectColumns::Count;
}

QVariant MultiSelectModel::rowColour(int row, int role) const
{
    // The current row's colours win over the active state, for both roles.
    if (row == m_currentRow)
        return role == Qt::ForegroundRole ? CurrentRowText : CurrentRowBackground;
    if (role == Qt::BackgroundRole)
        return {};
    // When active states are not shown, every row that is not the current one is drawn in
    // ActiveText.
    const bool active = !m_activeStateShown || readsOne(value(row, fieldOf(MultiSelectColumns::Active)));
    return active ? ActiveText : InactiveText;
}

QVariant MultiSelectModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant cell = value(index.row(), fieldOf(index.column()));
    const bool checkColumn = index.column() == MultiSelectColumns::Selection;
    switch (role) {
    case Qt::DisplayRole:
        return checkColumn ? QVariant() : QVariant(displayText(cell));
    case Qt::EditRole:
        return cell;
    case Qt::CheckStateRole:
        // A checkbox only when the check column is bound, matching the flag given in flags.
        if (checkColumn && fieldOf(index.column()) >= 0)
            return readsOne(cell) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant(cellAlignment(cell));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return rowColour(index.row(), role);
    default:
        return {};
    }
}

bool MultiSelectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != MultiSelectColumns::Selection
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || fieldOf(index.column()) < 0)
        return false;
    // Only Qt::Checked ticks; any other state, including partially checked, unticks.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant MultiSelectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant(); // the row indicator carries no number
    if (section < 0 || section >= MultiSelectColumns::Count)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The check column has no title; the others show their field's name.
    const int field = fieldOf(section);
    if (section == MultiSelectColumns::Selection || field < 0 || field >= m_rows.fields.size())
        return QString();
    return m_rows.fields[field];
}

Qt::ItemFlags MultiSelectModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == MultiSelectColumns::Selection && fieldOf(index.column()) >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void MultiSelectModel::rowChanged(int row, const QList<int> &roles)
{
    // Ignores -1 and rows outside the set, so callers may pass a stale or absent row.
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), roles);
}

} // namespace agregar
