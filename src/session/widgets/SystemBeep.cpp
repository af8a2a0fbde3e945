/*
 * Sounds Qt's beep unless a hook is set, which then runs instead.
 */
#include "SystemBeep.h"

#include <QApplication>

namespace agregar {

namespace {
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void SystemBeep::sound()
{
    if (hook())
        hook()();
    else
        QApplication::beep();
}

std::function<void()> SystemBeep::setHook(std::function<void()> newHook)
{
    // The previous hook is returned so a scope can restore it.
    std::function<void()> previous = std::move(hook());
    hook() = std::move(newHook);
    return previous;
}

} // namespace agregar
