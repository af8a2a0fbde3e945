#include "ModulePin.h"

#include <QApplication>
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

void keepQtLoadedUntilExit()
{
    static bool pinned = false;
    if (pinned)
        return;
    pinned = true;
    // Each library found from an object of its own, opened again with RTLD_NODELETE.
    for (const void *inModule : {static_cast<const void *>(&QCoreApplication::staticMetaObject),
                                 static_cast<const void *>(&QGuiApplication::staticMetaObject),
                                 static_cast<const void *>(&QApplication::staticMetaObject)}) {
        Dl_info library{};
        if (dladdr(inModule, &library) != 0 && library.dli_fname)
            dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace agregar::library
