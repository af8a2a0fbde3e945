#include "ModulePin.h"

#include <QApplication>
#include <windows.h>

namespace agregar::library {

void keepLoadedUntilExit()
{
    static bool pinned = false;
    if (pinned)
        return;
    // The module that holds this function, pinned: FreeLibrary no longer unloads it.
    HMODULE own = nullptr;
    pinned = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                reinterpret_cast<LPCWSTR>(&keepLoadedUntilExit), &own)
        != 0;
}

void keepQtLoadedUntilExit()
{
    static bool pinned = false;
    if (pinned)
        return;
    pinned = true;
    // Each library found from an object of its own.
    for (const void *inModule : {static_cast<const void *>(&QCoreApplication::staticMetaObject),
                                 static_cast<const void *>(&QGuiApplication::staticMetaObject),
                                 static_cast<const void *>(&QApplication::staticMetaObject)}) {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           static_cast<LPCWSTR>(inModule), &module);
    }
}

} // namespace agregar::library
