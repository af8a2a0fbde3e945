#pragma once

namespace agregar::library {

// Start-up when the host loads the library: the library-wide objects and the
// library's own date format. No connection is opened.
void startUp();
// Makes sure a Qt application object exists: the host's when it has one, else the
// library's own, created here on first use; then the library-wide windows that need it
// (the two search dialogs), once.
void ensureApplication();
// Frees the library-wide objects in order, then the application object the library
// created, so that the library can be unloaded.
void release();

} // namespace agregar::library
