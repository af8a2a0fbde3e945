/*
 * Maps a key on the preview's page field to an action: go to the typed page, change page, or
 * scroll the box. Page Up and Page Down scroll ten increments and change page only from the top or
 * bottom edge. The new page is then shown from its other end. Ctrl+Home and Ctrl+End go to the
 * first and last page.
 */
#include "PageFieldKeys.h"

namespace agregar {

namespace {
using Page = PageFieldKeyAction::Page;
using Vertical = PageFieldKeyAction::Vertical;

PageFieldKeyAction scrollBy(int vertical, int horizontal = 0)
{
    // A zero vertical step gives Keep, so a horizontal-only scroll leaves the vertical position
    // alone.
    return {Page::Stay, vertical == 0 ? Vertical::Keep : Vertical::By, vertical, horizontal};
}
} // namespace

PageFieldKeyAction pageFieldKeyAction(int key, Qt::KeyboardModifiers modifiers, const ScrollBoxState &box)
{
    // A key of the numeric pad is the same key here.
    const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Page::GoToTyped};
    case Qt::Key_PageUp:
        if (box.verticalPosition != 0)
            return scrollBy(-10 * box.verticalIncrement);
        // On the first page at its top, the default-constructed action is returned.
        return box.page > 1 ? PageFieldKeyAction{Page::Previous, Vertical::Bottom} : PageFieldKeyAction{};
    case Qt::Key_PageDown:
        if (box.verticalPosition == box.verticalBottom)
            return box.page < box.pageCount ? PageFieldKeyAction{Page::Next, Vertical::Top} : PageFieldKeyAction{};
        return scrollBy(10 * box.verticalIncrement);
    case Qt::Key_End:
        return ctrlOnly ? PageFieldKeyAction{Page::Last} : PageFieldKeyAction{Page::Stay, Vertical::Bottom};
    case Qt::Key_Home:
        return ctrlOnly ? PageFieldKeyAction{Page::First} : PageFieldKeyAction{Page::Stay, Vertical::Top};
    case Qt::Key_Left:
        return scrollBy(0, -box.horizontalIncrement);
    case Qt::Key_Right:
        return scrollBy(0, box.horizontalIncrement);
    case Qt::Key_Up:
        return scrollBy(-box.verticalIncrement);
    case Qt::Key_Down:
        return scrollBy(box.verticalIncrement);
    default:
        return {};
    }
}

} // namespace agregar
