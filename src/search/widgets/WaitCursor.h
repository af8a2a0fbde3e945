#pragma once

#include <QApplication>

namespace agregar {

// The hourglass while a statement runs; the default cursor comes back at the end of the
// scope, on every path.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace agregar
