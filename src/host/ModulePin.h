#pragma once

namespace agregar::library {

// Keeps the library's own module loaded until the process ends, whatever the host
// unloads: its objects (the connection, Qt's plug-ins and the application object) then
// never outlive their code, when a host unloads it without LibExit, or after a LibExit
// refused because the host's thread had ended. A later load finds it as it was left, and
// after LibExit it starts afresh. Does nothing more after the first call; when the system
// refuses, the library works on as it did without.
void keepLoadedUntilExit();
// Keeps Qt's own libraries (core, GUI, widgets) loaded until the process ends, as the
// application object that the library keeps for the process needs them.
void keepQtLoadedUntilExit();

} // namespace agregar::library
