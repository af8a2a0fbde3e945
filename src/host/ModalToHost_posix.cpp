#include "ModalToHost.h"

namespace agregar::library {

// An X11 or Wayland host's windows are no native handles the library could own or
// disable: its modal window is modal to the library's own windows, as Qt makes it.
struct ModalToHost::State
{
};

ModalToHost::ModalToHost(QWidget &)
{
}

ModalToHost::~ModalToHost() = default;

} // namespace agregar::library
