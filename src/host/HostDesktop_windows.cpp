#include "HostDesktop.h"

#include <windows.h>

namespace agregar::library {

// Only a process in a window station without a visible desktop (a service) has no
// desktop; an interactive host always has one.
bool hostHasDesktop()
{
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr))
        return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

} // namespace agregar::library
