#include "ModalToHost.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <vector>

#include <windows.h>

namespace agregar::library {

namespace {
// The window the host's user works in: the calling thread's active window, else the
// foreground window when it is one of this thread's; its top-level window, or null.
HWND hostsActiveWindow()
{
    HWND active = GetActiveWindow();
    if (!active) {
        HWND foreground = GetForegroundWindow();
        if (foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId())
            active = foreground;
    }
    return active ? GetAncestor(active, GA_ROOT) : nullptr;
}

// The thread's top-level windows a modal window disables: those the user could reach,
// shown and enabled, as the host's own toolkit picks them.
BOOL CALLBACK collectReachable(HWND window, LPARAM found)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
    return TRUE;
}

// Centred on the owner's frame, kept on its monitor's work area.
void centreOn(HWND owner, HWND window, WINDOWPOS &position)
{
    RECT ownerFrame{};
    RECT frame{};
    if (!GetWindowRect(owner, &ownerFrame) || !GetWindowRect(window, &frame))
        return;
    const LONG width = (position.flags & SWP_NOSIZE) ? frame.right - frame.left : position.cx;
    const LONG height = (position.flags & SWP_NOSIZE) ? frame.bottom - frame.top : position.cy;
    LONG x = ownerFrame.left + (ownerFrame.right - ownerFrame.left - width) / 2;
    LONG y = ownerFrame.top + (ownerFrame.bottom - ownerFrame.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        x = qMax(monitor.rcWork.left, qMin(x, monitor.rcWork.right - width));
        y = qMax(monitor.rcWork.top, qMin(y, monitor.rcWork.bottom - height));
    }
    position.x = x;
    position.y = y;
    position.flags &= ~UINT(SWP_NOMOVE);
}
} // namespace

// Qt's Windows platform sets a window's owner from its transient parent when it shows
// it, and a foreign window (the host's) is none of its own: it would clear an owner set
// before. The owner is therefore set as the window is being shown, before it is visible,
// when Windows decides on its taskbar button, and the window is placed there too. The
// window's procedure is wrapped for the call: Qt's native event filters do not see the
// messages of a plug-in application's windows.
struct ModalToHost::State
{
    QPointer<QWidget> widget;
    HWND window = nullptr;
    HWND owner = nullptr;
    WNDPROC wrapped = nullptr;
    bool placed = false;
    std::vector<HWND> disabled;

    // The owner is enabled again before the window goes away, or Windows would give the
    // activation to another program's window; each window once, and only one still there.
    void enableAgain()
    {
        for (HWND each : disabled) {
            if (IsWindow(each))
                EnableWindow(each, TRUE);
        }
        disabled.clear();
    }

    void ownIt()
    {
        if (owner && GetWindow(window, GW_OWNER) != owner)
            SetWindowLongPtrW(window, GWLP_HWNDPARENT, LONG_PTR(owner));
    }

    void before(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SHOWWINDOW) {
            if (wParam)
                ownIt();
            else
                enableAgain();
        } else if (message == WM_WINDOWPOSCHANGING) {
            auto *position = reinterpret_cast<WINDOWPOS *>(lParam);
            if (position->flags & SWP_SHOWWINDOW) {
                ownIt();
                if (owner && !placed) {
                    placed = true;
                    centreOn(owner, window, *position);
                }
            }
            if (position->flags & SWP_HIDEWINDOW)
                enableAgain();
        } else if (message == WM_DESTROY) {
            enableAgain();
            endWithoutItsWindow();
        }
    }

    // Windows destroys an owned window with its owner: the host's window closed during
    // the call takes the library's with it, under Qt. Qt never destroys the window of a
    // modal call while it runs, so the call is ended, as Esc would end it, rather than
    // leave the host in a loop that waits for a window that is gone.
    void endWithoutItsWindow()
    {
        QWidget *shown = widget.data();
        if (!shown)
            return;
        QMetaObject::invokeMethod(
            shown,
            [shown] {
                if (auto *dialog = qobject_cast<QDialog *>(shown))
                    dialog->reject();
                else
                    shown->close();
            },
            Qt::QueuedConnection);
    }

    // Puts the window's procedure back, when nobody wrapped it after this call did.
    void unwrap()
    {
        if (!wrapped)
            return;
        if (IsWindow(window) && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&modalProcedure))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wrapped));
        RemovePropW(window, propertyName);
        wrapped = nullptr;
    }

    static constexpr const wchar_t *propertyName = L"agregar.ModalToHost";

    static LRESULT CALLBACK modalProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto *state = static_cast<State *>(GetPropW(hwnd, propertyName));
        if (!state)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        state->before(message, wParam, lParam);
        const WNDPROC next = state->wrapped;
        if (message == WM_NCDESTROY)
            state->unwrap();
        return CallWindowProcW(next, hwnd, message, wParam, lParam);
    }
};

ModalToHost::ModalToHost(QWidget &window) : m_state(new State)
{
    m_state->widget = &window;
    m_state->owner = hostsActiveWindow();
    m_state->window = HWND(window.winId());
    if (m_state->owner == m_state->window)
        m_state->owner = nullptr;
    m_state->ownIt();
    if (SetPropW(m_state->window, State::propertyName, m_state)) {
        m_state->wrapped = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_state->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&State::modalProcedure)));
        if (!m_state->wrapped)
            RemovePropW(m_state->window, State::propertyName);
    }
    EnumThreadWindows(GetCurrentThreadId(), collectReachable, reinterpret_cast<LPARAM>(&m_state->disabled));
    std::erase(m_state->disabled, m_state->window);
    for (HWND each : m_state->disabled)
        EnableWindow(each, FALSE);
}

ModalToHost::~ModalToHost()
{
    m_state->unwrap();
    m_state->enableAgain();
    if (m_state->owner && IsWindow(m_state->owner) && IsWindowVisible(m_state->owner)
        && GetActiveWindow() != m_state->owner)
        SetActiveWindow(m_state->owner);
    delete m_state;
}

} // namespace agregar::library
