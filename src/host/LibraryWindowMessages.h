#pragma once

namespace agregar::library {

// The messages that the host's own message loop hands to the library's windows (its
// modeless windows, and the windows Qt makes for its timers and events) run as library
// calls, as the exports do. Called on the host's thread before the library makes any
// window there; once per thread, later calls do nothing. On Windows every window made
// on that thread while the library's code runs gets a window procedure that runs Qt's
// inside a library call; on Linux a host's loop is Qt's own, and there is nothing to do.
void guardLibraryWindowMessages();

} // namespace agregar::library
