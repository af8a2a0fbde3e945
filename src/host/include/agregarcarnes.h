/* agregarcarnes: the functions the ERP host calls, for a host written in C or C++.
 *
 * On Windows the library is agregarcarnes.dll, a 32-bit x86 DLL that exports exactly
 * these five names, undecorated. Calling conventions (they matter on 32-bit x86 only):
 * SetEmpresa is __cdecl, the four others are __stdcall. On Linux the library is
 * libagregarcarnes.so with the platform's one C calling convention.
 *
 * Call them all on the host's interface thread, in this order: DBSyncXE, then any number
 * of SetEmpresa and Ex_F_ApuracaoAgregarCarnes, then LibExit before unloading. None
 * returns a value; after each call LastError() is empty on success, else the message of
 * the error that ended it (NUL-terminated, in the installation's code page). */
#ifndef AGREGARCARNES_H
#define AGREGARCARNES_H

#include <stdint.h>

#if defined(_WIN32)
#define AGREGAR_STDCALL __stdcall
#define AGREGAR_CDECL __cdecl
#else
#define AGREGAR_STDCALL
#define AGREGAR_CDECL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Connects to the database that the NUL-terminated connection block names (NAME=VALUE
 * lines: SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY). The two numbers are ignored. */
typedef void(AGREGAR_STDCALL *DBSyncXEProc)(int32_t first, int32_t second, const char *block);
/* Makes empresa the session's current company. */
typedef void(AGREGAR_CDECL *SetEmpresaProc)(double empresa);
/* Opens the export window: modally (modal nonzero), returning when it closes; or
 * modelessly, returning at once (the window then lives in the host's message loop). */
typedef void(AGREGAR_STDCALL *Ex_F_ApuracaoAgregarCarnesProc)(int32_t first, uint8_t modal);
/* Frees the library's objects and windows; call it before unloading the library. */
typedef void(AGREGAR_STDCALL *LibExitProc)(void);
/* The message of the error that ended the last call on this thread; empty after a
 * success. The text stays valid until the next call on this thread. */
typedef const char *(AGREGAR_STDCALL *LastErrorProc)(void);

#ifdef AGREGAR_BUILDING_LIBRARY
#if defined(_WIN32)
#define AGREGAR_API /* agregarcarnes.def names the exports */
#else
#define AGREGAR_API __attribute__((visibility("default")))
#endif
AGREGAR_API void AGREGAR_STDCALL DBSyncXE(int32_t first, int32_t second, const char *block);
AGREGAR_API void AGREGAR_CDECL SetEmpresa(double empresa);
AGREGAR_API void AGREGAR_STDCALL Ex_F_ApuracaoAgregarCarnes(int32_t first, uint8_t modal);
AGREGAR_API void AGREGAR_STDCALL LibExit(void);
AGREGAR_API const char *AGREGAR_STDCALL LastError(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
