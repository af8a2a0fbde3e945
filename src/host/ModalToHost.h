#pragma once

class QWidget;

namespace agregar::library {

// For the life of one modal call, the library's window stands to the host's windows as a
// modal window of the host's own toolkit does: on Windows it is owned by the host's active
// window (no taskbar button of its own, never behind it, centred on it), the thread's
// other top-level windows are disabled, and at its end they are enabled again and the
// owner is active again; the owner destroyed during the call ends the call. Elsewhere it
// changes nothing.
class ModalToHost
{
public:
    // Before the window is shown.
    explicit ModalToHost(QWidget &window);
    ~ModalToHost();
    ModalToHost(const ModalToHost &) = delete;
    ModalToHost &operator=(const ModalToHost &) = delete;

private:
    struct State;
    State *m_state = nullptr;
};

} // namespace agregar::library
