/* Finds the real library in the folder named after the loader, beside it, and loads it
 * with that folder first in the search for its own DLLs (Qt's, sqlite3.dll, the MinGW
 * runtime), so that none of the host's own DLLs of the same names is taken, and the
 * host's folder holds nothing of ours but agregarcarnes.dll and that folder.
 *
 * No C runtime: the loader imports kernel32.dll alone, so it loads on any Windows
 * whatever the host's folder holds. Hence the small text helpers below. */
#include "RealLibrary_windows.h"

#include <stdarg.h>
#include <windows.h>

#define FOLDER_NAME L"agregarcarnes"
#define REAL_FILE_NAME L"agregarcarnes-core.dll"
/* A Windows path is at most 32767 characters. */
#define PATH_SIZE 32768

static INIT_ONCE g_once = INIT_ONCE_STATIC_INIT;
static struct RealLibrary g_real;
static struct RealLibrary *volatile g_loaded;
static wchar_t g_folder[PATH_SIZE];
static wchar_t g_file[PATH_SIZE];
static wchar_t g_message[3 * PATH_SIZE];
static char g_error[4 * 3 * PATH_SIZE];

/* The loader's DLL has no C runtime to start: it only says that it loaded. */
BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

static size_t textLength(const wchar_t *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

/* Appends text to the NUL-terminated target of the given size, cutting it when full. */
static void append(wchar_t *target, size_t size, const wchar_t *text)
{
    size_t at = textLength(target);
    while (*text && at + 1 < size)
        target[at++] = *text++;
    target[at] = 0;
}

static void appendNumber(wchar_t *target, size_t size, DWORD number)
{
    wchar_t digits[16];
    size_t at = sizeof digits / sizeof digits[0] - 1;
    digits[at] = 0;
    do {
        digits[--at] = (wchar_t)(L'0' + number % 10);
        number /= 10;
    } while (number && at > 0);
    append(target, size, digits + at);
}

/* The message starts anew from these pieces (a null one ends the list). */
static void say(const wchar_t *first, ...)
{
    va_list pieces;
    const wchar_t *piece = first;
    g_message[0] = 0;
    va_start(pieces, first);
    while (piece) {
        append(g_message, sizeof g_message / sizeof g_message[0], piece);
        piece = va_arg(pieces, const wchar_t *);
    }
    va_end(pieces);
}

/* Appends Windows' own text of the error, without its final line end and full stop. */
static void appendSystemMessage(DWORD code)
{
    wchar_t text[1024];
    size_t size = sizeof g_message / sizeof g_message[0];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text,
                                  sizeof text / sizeof text[0], NULL);
    while (length > 0
           && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.'
               || text[length - 1] == L' '))
        --length;
    text[length] = 0;
    append(g_message, size, L"erro ");
    appendNumber(g_message, size, code);
    append(g_message, size, L" do Windows");
    if (length > 0) {
        append(g_message, size, L": ");
        append(g_message, size, text);
    }
}

/* The folder beside the loader's own file; false when the loader's name cannot be read. */
static BOOL findFolder(void)
{
    HMODULE self = NULL;
    DWORD length;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCWSTR)(const void *)&g_once, &self)) {
        say(L"A biblioteca agregarcarnes.dll não achou o próprio arquivo (", NULL);
        appendSystemMessage(GetLastError());
        append(g_message, sizeof g_message / sizeof g_message[0], L").");
        return FALSE;
    }
    length = GetModuleFileNameW(self, g_folder, PATH_SIZE);
    if (length == 0 || length >= PATH_SIZE) {
        say(L"A biblioteca agregarcarnes.dll não achou o próprio arquivo (", NULL);
        appendSystemMessage(length == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER);
        append(g_message, sizeof g_message / sizeof g_message[0], L").");
        return FALSE;
    }
    while (length > 0 && g_folder[length - 1] != L'\\' && g_folder[length - 1] != L'/')
        --length;
    g_folder[length] = 0;
    append(g_folder, PATH_SIZE, FOLDER_NAME);
    g_file[0] = 0;
    append(g_file, PATH_SIZE, g_folder);
    append(g_file, PATH_SIZE, L"\\" REAL_FILE_NAME);
    return TRUE;
}

static BOOL isFolder(const wchar_t *path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static BOOL isFile(const wchar_t *path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/* The export's address; when it is missing, says so. */
static FARPROC resolve(HMODULE library, const char *name, const wchar_t *wideName)
{
    FARPROC address = GetProcAddress(library, name);
    if (!address)
        say(L"A biblioteca ", g_file, L" não exporta ", wideName, L": a pasta ", g_folder,
            L" é de outra versão ou está danificada; instale-a de novo.", NULL);
    return address;
}

/* A function pointer of any type from an export's address. */
typedef void (*AnyProc)(void);

static BOOL resolveAll(HMODULE library)
{
    FARPROC dbSync, setEmpresa, exportWindow, libExit, lastError;
    if (!(dbSync = resolve(library, "DBSyncXE", L"DBSyncXE"))
        || !(setEmpresa = resolve(library, "SetEmpresa", L"SetEmpresa"))
        || !(exportWindow = resolve(library, "Ex_F_ApuracaoAgregarCarnes", L"Ex_F_ApuracaoAgregarCarnes"))
        || !(libExit = resolve(library, "LibExit", L"LibExit"))
        || !(lastError = resolve(library, "LastError", L"LastError")))
        return FALSE;
    g_real.dbSync = (DBSyncXEProc)(AnyProc)dbSync;
    g_real.setEmpresa = (SetEmpresaProc)(AnyProc)setEmpresa;
    g_real.exportWindow = (Ex_F_ApuracaoAgregarCarnesProc)(AnyProc)exportWindow;
    g_real.libExit = (LibExitProc)(AnyProc)libExit;
    g_real.lastError = (LastErrorProc)(AnyProc)lastError;
    return TRUE;
}

static BOOL load(void)
{
    HMODULE library;
    HMODULE pinned;
    if (!findFolder())
        return FALSE;
    if (!isFolder(g_folder)) {
        say(L"A pasta ", g_folder, L" não existe: agregarcarnes.dll carrega dela a biblioteca ", REAL_FILE_NAME,
            L" e os arquivos que ela usa. Copie a pasta ", FOLDER_NAME, L" inteira para junto de agregarcarnes.dll.",
            NULL);
        return FALSE;
    }
    if (!isFile(g_file)) {
        say(L"O arquivo ", g_file, L" não existe: a pasta ", g_folder, L" está incompleta. Copie a pasta ", FOLDER_NAME,
            L" inteira de novo.", NULL);
        return FALSE;
    }
    /* By its full path, so that its own DLLs are searched for in its folder first. */
    library = LoadLibraryExW(g_file, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) {
        const DWORD code = GetLastError();
        say(L"A biblioteca ", g_file, L" não pôde ser carregada (", NULL);
        appendSystemMessage(code);
        append(g_message, sizeof g_message / sizeof g_message[0], L"). Falta ou está danificado um arquivo da pasta ");
        append(g_message, sizeof g_message / sizeof g_message[0], g_folder);
        append(g_message, sizeof g_message / sizeof g_message[0], L": copie-a inteira de novo.");
        return FALSE;
    }
    if (!resolveAll(library)) {
        FreeLibrary(library);
        return FALSE;
    }
    /* The real library keeps itself loaded from its first call on; so does the loader,
     * whose calls lead there. */
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       (LPCWSTR)(const void *)&g_once, &pinned);
    return TRUE;
}

/* Runs once at a time: two threads whose first calls meet find one library, loaded by
 * one of them; after a failure the next call tries again (the folder may have been put
 * right meanwhile). The message is written only here, under that once-only lock. */
static BOOL CALLBACK loadOnce(PINIT_ONCE once, PVOID parameter, PVOID *context)
{
    (void)once;
    (void)parameter;
    (void)context;
    g_message[0] = 0;
    if (!load()) {
        if (!WideCharToMultiByte(CP_ACP, 0, g_message, -1, g_error, sizeof g_error, NULL, NULL))
            lstrcpyA(g_error, "agregarcarnes.dll: the real library could not be loaded.");
        return FALSE;
    }
    g_error[0] = 0;
    InterlockedExchangePointer((PVOID volatile *)&g_loaded, &g_real);
    return TRUE;
}

const struct RealLibrary *realLibrary(void)
{
    return InitOnceExecuteOnce(&g_once, loadOnce, NULL, NULL) ? &g_real : NULL;
}

const struct RealLibrary *loadedRealLibrary(void)
{
    return InterlockedCompareExchangePointer((PVOID volatile *)&g_loaded, NULL, NULL);
}

const char *loaderError(void)
{
    return g_error;
}
