/* The real library in the loader's own folder, loaded once on the first call. */
#ifndef AGREGAR_REAL_LIBRARY_WINDOWS_H
#define AGREGAR_REAL_LIBRARY_WINDOWS_H

#include <agregarcarnes.h>

struct RealLibrary
{
    DBSyncXEProc dbSync;
    SetEmpresaProc setEmpresa;
    Ex_F_ApuracaoAgregarCarnesProc exportWindow;
    LibExitProc libExit;
    LastErrorProc lastError;
};

/* The real library's exports, loaded by the first caller (others wait for it); null when
 * it could not be loaded, and then loaderError() says why. A later call tries again. */
const struct RealLibrary *realLibrary(void);

/* The real library's exports once loaded, without trying to load it; null before. */
const struct RealLibrary *loadedRealLibrary(void);

/* Why the last attempt failed, in the workstation's ANSI code page; empty before any. */
const char *loaderError(void);

#endif
