#include "ModulePin.h"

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

} // namespace agregar::library
