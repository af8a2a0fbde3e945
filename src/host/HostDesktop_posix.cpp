#include "HostDesktop.h"

#include <QtGlobal>

namespace agregar::library {

// A host started without a display (a server, a test run) still gets working windows,
// drawn off screen; QT_QPA_PLATFORM names a platform of the user's choice.
bool hostHasDesktop()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace agregar::library
