#pragma once

#include <cstdint>

// The functions the ERP host calls, with C linkage and undecorated names; nothing else
// of the library is visible from outside.
#define AGREGAR_EXPORT extern "C" __attribute__((visibility("default")))

// Connects to the database the NUL-terminated connection block names.
AGREGAR_EXPORT void DBSyncXE(int32_t first, int32_t second, const char *block);
// Makes empresa the session's current company.
AGREGAR_EXPORT void SetEmpresa(double empresa);
// Opens the export window: modally (nonzero), behind the clock guard, returning when
// it closes; or modelessly, returning at once.
AGREGAR_EXPORT void Ex_F_ApuracaoAgregarCarnes(int32_t first, uint8_t modal);
// Frees the library's objects; the host calls it before unloading the library.
AGREGAR_EXPORT void LibExit();
// The message of the error that ended the last call, as NUL-terminated UTF-8; empty
// after a call that succeeded. A C host cannot catch a C++ exception, so every export
// stops errors at its boundary and keeps their message here.
AGREGAR_EXPORT const char *LastError();
