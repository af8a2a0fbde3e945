/*
 * Installs no hook and keeps no state, so every call, first or repeated, does nothing.
 */
#include "LibraryWindowMessages.h"

namespace agregar::library {

void guardLibraryWindowMessages()
{
}

} // namespace agregar::library
