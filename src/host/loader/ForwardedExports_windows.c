/* The five exports of agregarcarnes.dll, each handed on to the real library in the
 * folder beside it. When that cannot be loaded, every call returns at once and
 * LastError() says why. */
#include "RealLibrary_windows.h"

void AGREGAR_STDCALL DBSyncXE(int32_t first, int32_t second, const char *block)
{
    const struct RealLibrary *real = realLibrary();
    if (real)
        real->dbSync(first, second, block);
}

void AGREGAR_CDECL SetEmpresa(double empresa)
{
    const struct RealLibrary *real = realLibrary();
    if (real)
        real->setEmpresa(empresa);
}

void AGREGAR_STDCALL Ex_F_ApuracaoAgregarCarnes(int32_t first, uint8_t modal)
{
    const struct RealLibrary *real = realLibrary();
    if (real)
        real->exportWindow(first, modal);
}

void AGREGAR_STDCALL LibExit(void)
{
    const struct RealLibrary *real = realLibrary();
    if (real)
        real->libExit();
}

/* Asks for no load of its own: before the first call there is nothing to tell, and a
 * failed load is told by its own message. */
const char *AGREGAR_STDCALL LastError(void)
{
    const struct RealLibrary *real = loadedRealLibrary();
    return real ? real->lastError() : loaderError();
}
