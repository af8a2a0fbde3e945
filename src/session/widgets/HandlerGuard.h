#pragma once

#include "session/Dialogs.h"

#include <QString>
#include <QWidget>
#include <exception>
#include <utility>

namespace agregar {

// Shows the error that ended a handler in the error box over its window; never throws.
void reportHandlerError(const QString &message) noexcept;

// Runs one handler of window (a button, a menu, a key, a show): the boxes it opens get
// window as their parent, and an error that ends it becomes the error box through the
// dialog seam instead of an exception through Qt's event loop.
template<typename Handler>
void guarded(QWidget *window, Handler &&handler) noexcept
{
    const ScopedDialogParent parent(window);
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        reportHandlerError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportHandlerError(QStringLiteral("Erro desconhecido"));
    }
}

// A slot for connect() that runs window->*handler(args...) guarded.
template<typename Window, typename... Args>
auto guard(Window *window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { guarded(window, [&] { (window->*handler)(args...); }); };
}

} // namespace agregar
