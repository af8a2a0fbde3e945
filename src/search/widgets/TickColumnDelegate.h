#pragma once

#include <QStyledItemDelegate>

namespace agregar {

// The tick column of the multi-select grid. The row colours are the model's (the
// current row white on dark blue); a tick drawn in the row's white would vanish in the
// white of its own box, so a tick whose colour is the box's takes the grid's text colour.
class TickColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace agregar
