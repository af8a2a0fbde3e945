#pragma once

namespace agregar::library {

// Whether the host process can show windows: the library's own application object then
// takes the platform's own window system, else it draws its windows off screen.
bool hostHasDesktop();

} // namespace agregar::library
