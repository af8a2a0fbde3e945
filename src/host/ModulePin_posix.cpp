#include "ModulePin.h"

#include <dlfcn.h>

namespace agregar::library {

void keepLoadedUntilExit()
{
    static bool pinned = false;
    if (pinned)
        return;
    // Its own file, found from one of its functions; opened again with RTLD_NODELETE, which
    // sticks to the module already loaded: no dlclose unmaps it any more. The handle is
    // kept, never closed.
    Dl_info own{};
    if (dladdr(reinterpret_cast<void *>(&keepLoadedUntilExit), &own) == 0 || !own.dli_fname)
        return;
    pinned = dlopen(own.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

} // namespace agregar::library
