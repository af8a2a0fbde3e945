/*
 * Adjusts only cells that carry a check indicator: when their text colour equals the grid's base
 * colour, the grid's own text colour takes its place.
 */
#include "TickColumnDelegate.h"

#include <QWidget>

namespace agregar {

void TickColumnDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->features & QStyleOptionViewItem::HasCheckIndicator))
        return;
    const QPalette &grid = option->widget ? option->widget->palette() : option->palette;
    if (option->palette.color(QPalette::Text) == grid.color(QPalette::Base))
        option->palette.setColor(QPalette::Text, grid.color(QPalette::Text));
}

} // namespace agregar
