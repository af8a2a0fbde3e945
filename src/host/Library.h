#pragma once

#include <QString>

namespace agregar::library {

// The refusal of a call from another thread than the host's.
QString wrongThreadMessage();

// Start-up on the first export (and the first after LibExit): keeps the library loaded
// until the process ends, makes the library-wide objects and the library's own date
// format. No connection is opened. The exports run it under their start-up lock.
void startUp();
// Makes sure a Qt application object exists: the host's when it has one, else the
// library's own, created here on first use and kept until the process ends; then the library-wide windows that need it
// (the two search dialogs), once.
void ensureApplication();
// Refuses, saying why, to show a window that nobody could see: when the application
// object the library made draws off screen though nobody chose that.
void checkWindowsCanBeSeen();
// Frees the library-wide objects in order, but not the application object the library
// created: the next export starts afresh, as after a first load, on that object.
void release();

} // namespace agregar::library
