#pragma once

#include "MultiSelectColumns.h"
#include "RowSet.h"

#include <QAbstractTableModel>
#include <QColor>

namespace agregar {

// The rows of the multi-select dialog in its eleven grid columns, each showing the field
// it is bound to by position (MultiSelectColumns). The check column holds the selection
// field: ticked when it reads 1; a tick changes only the rows in memory, never the
// database. The rows are coloured through the model: the current row white on dark
// blue; with an active-state field, the rows whose grdAtivo column does not read 1 in
// red, the others in black.
class MultiSelectModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr QColor CurrentRowText{255, 255, 255};
    static constexpr QColor CurrentRowBackground{10, 36, 106};
    static constexpr QColor InactiveText{255, 0, 0};
    static constexpr QColor ActiveText{0, 0, 0};

    enum class TickChange { All, None, Invert };

    using QAbstractTableModel::QAbstractTableModel;

    // New rows, without a current row; the columns keep their fields.
    void setRows(RowSet rows);
    void clear() { setRows({}); }
    void setColumns(const std::array<int, MultiSelectColumns::Count> &fields);
    // Whether the rows are coloured by their active state (the active-state strip shows).
    void setActiveStateShown(bool shown);
    // The row painted as the current one; -1: none.
    void setCurrentRow(int row);

    const QStringList &fieldNames() const { return m_rows.fields; }
    // The value of field (0-based) in row; null outside the rows and fields.
    QVariant value(int row, int field) const;

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void changeTicks(TickChange change);

    // What OK returns: with multi-selection the text of field in every ticked row, in
    // the statement's order, or in the only row whether ticked or not; with single
    // choice the text of field in currentRow (an empty text without rows). Throws Error
    // when the result has no such field.
    QStringList chosenTexts(int field, bool multi, int currentRow) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int fieldOf(int column) const;
    QVariant rowColour(int row, int role) const;
    void rowChanged(int row, const QList<int> &roles);

    RowSet m_rows;
    std::array<int, MultiSelectColumns::Count> m_columns = filledWith(-1);
    bool m_activeStateShown = false;
    int m_currentRow = -1;

    static constexpr std::array<int, MultiSelectColumns::Count> filledWith(int field)
    {
        std::array<int, MultiSelectColumns::Count> out{};
        out.fill(field);
        return out;
    }
};

} // namespace agregar
