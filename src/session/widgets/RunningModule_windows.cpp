/*
 * Finds the folder of the DLL or program holding this code by asking Windows which module contains
 * a static of its own.
 */
#include "RunningModule.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

#include <windows.h>

namespace agregar {

namespace {
const int anchor = 0;
} // namespace

QString runningModuleDirectory()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&anchor), &module))
        return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    // A length that fills the buffer means a cut path; it gives an empty folder.
    if (length == 0 || length >= std::size(path))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)))).absolutePath();
}

} // namespace agregar
