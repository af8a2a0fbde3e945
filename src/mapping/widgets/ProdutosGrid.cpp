/*
 * A table view that reroutes the keyboard for the mapping grid and paints a loading overlay.
 * keyPressEvent handles plain Enter and printable keys before the base class sees them, and relies
 * on editableCellOf to find the row's editable cell. edit turns SelectedClicked into
 * DoubleClicked. m_loading is read only by paintEvent, and setLoading repaints at once so the
 * overlay shows even while the caller then blocks.
 */
#include "ProdutosGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace agregar {

ProdutosGrid::ProdutosGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets a typed character open the editor with that character, besides the
    // explicit triggers.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Rows as high as their text, as the host's grids draw them.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void ProdutosGrid::setLoading(bool loading)
{
    m_loading = loading;
    // repaint paints synchronously, unlike update, so the overlay appears before a blocking load
    // starts. A hidden grid skips the paint.
    if (isVisible())
        viewport()->repaint();
}

void ProdutosGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside editing, plain Enter moves like Tab: MoveNext goes right and runs on to the next
    // row. An invalid result leaves the cursor where it is.
    if (enter && state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    // Printable text with no Control, Alt or Meta counts as typing; Shift is allowed, for
    // capitals.
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        const QModelIndex cell = editableCellOf(currentIndex());
        if (cell.isValid()) {
            setCurrentIndex(cell);
            // The key event is handed on, so the editor that opens receives the typed character.
            if (edit(cell, QAbstractItemView::AnyKeyPressed, event)) {
                event->accept();
                return;
            }
        }
        // A typed key that opens no editor is ignored here rather than passed to the base view, so
        // it travels to the parent widget.
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Left empty: the base view would jump to a row whose text starts with the typed keys.
void ProdutosGrid::keyboardSearch(const QString &)
{
}

bool ProdutosGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click on the cell already selected opens its editor at once, as a double click
    // does, and not after the double-click interval: Qt's view refuses to start editing
    // during that interval, and the keys typed in it would be lost.
    if (trigger == QAbstractItemView::SelectedClicked)
        trigger = QAbstractItemView::DoubleClicked;
    return QTableView::edit(index, trigger, event);
}

QModelIndex ProdutosGrid::editableCellOf(const QModelIndex &index) const
{
    // The given cell wins when it is editable. Otherwise the columns are scanned in logical order,
    // left to right.
    if (model()->flags(index) & Qt::ItemIsEditable)
        return index;
    for (int column = 0; column < model()->columnCount(index.parent()); ++column) {
        const QModelIndex cell = index.siblingAtColumn(column);
        if (!isColumnHidden(column) && (model()->flags(cell) & Qt::ItemIsEditable))
            return cell;
    }
    return {};
}

void ProdutosGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!m_loading)
        return;
    QPainter painter(viewport());
    // A translucent white wash dims the rows. Then a framed box, the text's size plus 40 by 24
    // pixels, is centred on the viewport.
    painter.fillRect(viewport()->rect(), QColor(255, 255, 255, 160));
    const QFontMetrics metrics(font());
    QRect box(0, 0, metrics.horizontalAdvance(loadingText()) + 40, metrics.height() + 24);
    box.moveCenter(viewport()->rect().center());
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, Qt::AlignCenter, loadingText());
}

} // namespace agregar
