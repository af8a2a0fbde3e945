#pragma once

#include <Qt>

namespace agregar {

// What a key pressed in the preview's page field does to the viewer. The viewer's
// scroll box shows one page; its vertical position runs from 0 (the page's top) to
// bottom (the page's extent minus the visible height).
struct PageFieldKeyAction
{
    enum class Page { Stay, GoToTyped, First, Previous, Next, Last };
    enum class Vertical { Keep, By, Top, Bottom };

    Page page = Page::Stay;
    // Applied after the page move.
    Vertical vertical = Vertical::Keep;
    int verticalBy = 0;
    int horizontalBy = 0;

    bool operator==(const PageFieldKeyAction &) const = default;
};

struct ScrollBoxState
{
    int verticalPosition = 0;
    int verticalBottom = 0;
    int verticalIncrement = 1;
    int horizontalIncrement = 1;
    // The page shown (from 1) and the report's pages.
    int page = 1;
    int pageCount = 1;
};

// Keys without a meaning here give the default action (nothing happens). Page Up at the
// top of the first page and Page Down at the bottom of the last one stay where they are
// rather than jump to the other end of the same page.
PageFieldKeyAction pageFieldKeyAction(int key, Qt::KeyboardModifiers modifiers, const ScrollBoxState &box);

} // namespace agregar
