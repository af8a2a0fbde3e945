/* A host written in C against agregarcarnes.h, as an ERP programmer would write one: it
 * loads the plug-in, calls its exports through their documented calling conventions and
 * unloads it, printing each step and what LastError() said.
 *   c_host LIBRARY CONNECTION_FILE sequence     load, connect, set the company, refuse
 *                                               NaN, release and unload; twice
 *   c_host LIBRARY CONNECTION_FILE no-libexit   connect (or fail to) and exit without
 *                                               LibExit or unloading
 *   c_host LIBRARY CONNECTION_FILE ended-thread connect on a thread that then ends; a
 *                                               second thread, which may be given the
 *                                               first one's id, is refused
 *   c_host LIBRARY CONNECTION_FILE two-threads  two threads make their first calls at
 *                                               once (DBSyncXE, SetEmpresa); the
 *                                               library's answer to each; exit
 *                                               without unloading
 *   c_host LIBRARY CONNECTION_FILE unload-no-libexit
 *                                               connect, unload without LibExit, exit
 *   c_host LIBRARY CONNECTION_FILE reload       connect, unload without LibExit, load
 *                                               again and go through a whole sequence
 *   c_host LIBRARY CONNECTION_FILE window-calls connect, ask for the export window modally
 *                                               and modelessly, release and unload
 *   c_host LIBRARY CONNECTION_FILE no-library   a library that cannot start: each export
 *                                               returns, LastError() says why; unload
 *   c_host LIBRARY CONNECTION_FILE modeless     (Windows) open the export window without
 *                                               waiting, run the host's own message loop,
 *                                               close the window with WM_CLOSE (which
 *                                               frees it), release
 *   c_host LIBRARY CONNECTION_FILE rounds       twenty rounds of load, connect, set the
 *                                               company, release and unload
 *   c_host LIBRARY CONNECTION_FILE unmasked     (x86) a Delphi host's floating-point
 *                                               settings (invalid operation, division by
 *                                               zero and overflow unmasked): connect, set
 *                                               the company, open the export window
 *                                               modelessly (on Windows, run the loop and
 *                                               close it, then open it modally and close
 *                                               it from a timer), release; the settings
 *                                               are the host's after each call
 *   c_host LIBRARY CONNECTION_FILE clock-warning (Windows) from a window of its own, ask for
 *                                               the export window modally where the
 *                                               clocks disagree: the warning is owned by
 *                                               the host's window, which is disabled
 *   c_host LIBRARY CONNECTION_FILE owner-destroyed (Windows) from a window of its own, ask
 *                                               for the export window modally and destroy
 *                                               its own window from inside the call; the
 *                                               call returns, the window opens again
 *   c_host LIBRARY CONNECTION_FILE modal-export (Windows, x86) a Delphi host's window and
 *                                               floating-point settings; its user types
 *                                               into the modal export window (Exportar
 *                                               without a period, the month, the folder
 *                                               "modal-export" beside the connection
 *                                               file, Exportar, Sim, OK) and closes it;
 *                                               the six files are there and the settings
 *                                               are the host's after each call
 *   c_host LIBRARY CONNECTION_FILE dpi          (Windows) the DPI awareness before and
 *                                               after the first window
 *   c_host LIBRARY CONNECTION_FILE modal-owner  (Windows) from a window of its own, ask for
 *                                               the export window modally; from inside
 *                                               the call (a timer) check that the host's
 *                                               window is disabled and owns the export
 *                                               window, which has no taskbar button and
 *                                               is centred on it, and close it; after the
 *                                               call the host's window is enabled and
 *                                               active again
 * Exit 0 when every step answered as expected; 1 otherwise; 2 on a usage error. */
#include <agregarcarnes.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* The loader and the threads of each system; one thread at a time runs g_threadStep. */
#if defined(_WIN32)
#include <windows.h>
typedef HMODULE Library;
static Library openLibrary(const char *path)
{
    return LoadLibraryA(path);
}
/* Copies the export's address into proc, a function pointer of its own type. */
static int resolve(Library library, const char *name, void *proc)
{
    FARPROC address = GetProcAddress(library, name);
    memcpy(proc, &address, sizeof address);
    return address != NULL;
}
static int closeLibrary(Library library)
{
    return FreeLibrary(library) ? 0 : 1;
}
/* Whether the process still holds the library of that path, by its file name. */
static int stillLoaded(const char *path)
{
    const char *name = path;
    const char *c;
    for (c = path; *c; ++c) {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return GetModuleHandleA(name) != NULL;
}
static void (*g_threadStep)(void);
static DWORD WINAPI threadEntry(LPVOID unused)
{
    (void)unused;
    g_threadStep();
    return 0;
}
/* Runs both steps on two new threads, let go at the same moment, and waits for both. */
static HANDLE g_startGate;
static void (*g_pairSteps[2])(void);
static DWORD WINAPI pairEntry(LPVOID which)
{
    WaitForSingleObject(g_startGate, INFINITE);
    g_pairSteps[(size_t)which]();
    return 0;
}
static void runTogether(void (*first)(void), void (*second)(void))
{
    HANDLE threads[2];
    size_t i;
    g_pairSteps[0] = first;
    g_pairSteps[1] = second;
    g_startGate = CreateEventW(NULL, TRUE, FALSE, NULL);
    for (i = 0; i < 2; ++i)
        threads[i] = CreateThread(NULL, 0, pairEntry, (LPVOID)i, 0, NULL);
    SetEvent(g_startGate);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (i = 0; i < 2; ++i)
        CloseHandle(threads[i]);
    CloseHandle(g_startGate);
}
static void runOnNewThread(void (*step)(void))
{
    HANDLE thread;
    g_threadStep = step;
    thread = CreateThread(NULL, 0, threadEntry, NULL, 0, NULL);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
#else
#include <dlfcn.h>
#include <pthread.h>
typedef void *Library;
static Library openLibrary(const char *path)
{
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
static int resolve(Library library, const char *name, void *proc)
{
    void *address = dlsym(library, name);
    memcpy(proc, &address, sizeof address);
    return address != NULL;
}
static int closeLibrary(Library library)
{
    return dlclose(library);
}
/* Whether the process still holds the library of that path. */
static int stillLoaded(const char *path)
{
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library)
        return 0;
    dlclose(library);
    return 1;
}
static void (*g_threadStep)(void);
static void *threadEntry(void *unused)
{
    (void)unused;
    g_threadStep();
    return NULL;
}
static void runOnNewThread(void (*step)(void))
{
    pthread_t thread;
    g_threadStep = step;
    pthread_create(&thread, NULL, threadEntry, NULL);
    pthread_join(thread, NULL);
}
/* Runs both steps on two new threads, let go at the same moment, and waits for both. */
static pthread_barrier_t g_startGate;
static void (*g_pairSteps[2])(void);
static void *pairEntry(void *which)
{
    pthread_barrier_wait(&g_startGate);
    g_pairSteps[(size_t)which]();
    return NULL;
}
static void runTogether(void (*first)(void), void (*second)(void))
{
    pthread_t threads[2];
    size_t i;
    g_pairSteps[0] = first;
    g_pairSteps[1] = second;
    pthread_barrier_init(&g_startGate, NULL, 2);
    for (i = 0; i < 2; ++i)
        pthread_create(&threads[i], NULL, pairEntry, (void *)i);
    for (i = 0; i < 2; ++i)
        pthread_join(threads[i], NULL);
    pthread_barrier_destroy(&g_startGate);
}
#endif

struct Plugin
{
    Library library;
    DBSyncXEProc dbSync;
    SetEmpresaProc setEmpresa;
    Ex_F_ApuracaoAgregarCarnesProc exportWindow;
    LibExitProc libExit;
    LastErrorProc lastError;
};

static int load(struct Plugin *p, const char *path)
{
    p->library = openLibrary(path);
    if (!p->library) {
        printf("load: failed\n");
        return 0;
    }
    if (!resolve(p->library, "DBSyncXE", &p->dbSync) || !resolve(p->library, "SetEmpresa", &p->setEmpresa)
        || !resolve(p->library, "Ex_F_ApuracaoAgregarCarnes", &p->exportWindow)
        || !resolve(p->library, "LibExit", &p->libExit) || !resolve(p->library, "LastError", &p->lastError)) {
        printf("load: an export is missing\n");
        return 0;
    }
    printf("load: ok\n");
    return 1;
}

/* Prints what the step left in LastError(); true when that is what was expected. */
static int expect(struct Plugin *p, const char *step, int wantError)
{
    const char *message = p->lastError();
    printf("%s: %s\n", step, *message ? message : "ok");
    return wantError ? *message != '\0' : *message == '\0';
}

/* LibExit, then the unload: 0 when the unload failed, else 1, with *ok cleared when
 * LibExit left an error. */
static int releaseAndUnload(struct Plugin *p, int *ok)
{
    p->libExit();
    *ok = expect(p, "LibExit", 0) && *ok;
    if (closeLibrary(p->library) != 0) {
        printf("unload: failed\n");
        return 0;
    }
    printf("unload: ok\n");
    return 1;
}

static char *readFile(const char *path)
{
    FILE *file = fopen(path, "rb");
    char *text = NULL;
    long size;
    if (!file)
        return NULL;
    if (fseek(file, 0, SEEK_END) == 0 && (size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        text = malloc((size_t)size + 1);
        if (text && fread(text, 1, (size_t)size, file) == (size_t)size) {
            text[size] = '\0';
        } else {
            free(text);
            text = NULL;
        }
    }
    fclose(file);
    return text;
}

static int sequence(const char *path, const char *block)
{
    int round;
    int ok = 1;
    for (round = 1; round <= 2 && ok; ++round) {
        struct Plugin p;
        printf("round %d\n", round);
        if (!load(&p, path))
            return 0;
        p.dbSync(0, 0, block);
        ok = expect(&p, "DBSyncXE", 0) && ok;
        p.setEmpresa(2.0);
        ok = expect(&p, "SetEmpresa(2)", 0) && ok;
        p.setEmpresa(nan(""));
        ok = expect(&p, "SetEmpresa(NaN)", 1) && ok;
        p.setEmpresa(1.0);
        ok = expect(&p, "SetEmpresa(1)", 0) && ok;
        if (!releaseAndUnload(&p, &ok))
            return 0;
    }
    return ok;
}

static int withoutLibExit(const char *path, const char *block)
{
    struct Plugin p;
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    printf("DBSyncXE: %s\n", *p.lastError() ? p.lastError() : "connected");
    fflush(stdout);
    return 1; /* no LibExit, no unload */
}

/* The exports' threads: the first connects and ends; the next is refused. */
static struct Plugin g_threaded;
static const char *g_threadedBlock;
static int g_threadedOk = 1;

static void connectAndEnd(void)
{
    g_threaded.dbSync(0, 0, g_threadedBlock);
    g_threadedOk = expect(&g_threaded, "DBSyncXE on the first thread", 0) && g_threadedOk;
}

static void callAfterItEnded(void)
{
    g_threaded.setEmpresa(2.0);
    g_threadedOk = expect(&g_threaded, "SetEmpresa on the next thread", 1) && g_threadedOk;
    g_threaded.libExit();
    g_threadedOk = expect(&g_threaded, "LibExit on the next thread", 1) && g_threadedOk;
}

static int endedThread(const char *path, const char *block)
{
    if (!load(&g_threaded, path))
        return 0;
    g_threadedBlock = block;
    runOnNewThread(connectAndEnd);
    runOnNewThread(callAfterItEnded);
    fflush(stdout);
#if defined(_WIN32)
    /* The host's thread is gone and nobody may release the library: on Windows the
     * windows and Qt's own objects of that thread cannot be torn down when the process
     * detaches the DLLs, so this host ends without detaching them. */
    TerminateProcess(GetCurrentProcess(), g_threadedOk ? 0 : 1);
#endif
    return g_threadedOk;
}

/* Two threads whose first calls meet; what LastError() said to each, printed once both
 * have ended, in a fixed order. */
static char g_firstAnswer[512];
static char g_secondAnswer[512];

static void keepAnswer(char *answer, size_t size)
{
    const char *message = g_threaded.lastError();
    snprintf(answer, size, "%s", *message ? message : "ok");
}

static void connectFirst(void)
{
    g_threaded.dbSync(0, 0, g_threadedBlock);
    keepAnswer(g_firstAnswer, sizeof g_firstAnswer);
}

static void setCompanyFirst(void)
{
    g_threaded.setEmpresa(2.0);
    keepAnswer(g_secondAnswer, sizeof g_secondAnswer);
}

static int twoThreads(const char *path, const char *block)
{
    if (!load(&g_threaded, path))
        return 0;
    g_threadedBlock = block;
    runTogether(connectFirst, setCompanyFirst);
    printf("DBSyncXE on one thread: %s\n", g_firstAnswer);
    printf("SetEmpresa on the other: %s\n", g_secondAnswer);
    /* Both threads have ended: whichever was the host's, LibExit is refused here, and
     * the host exits with the library loaded, as in ended-thread. */
    g_threaded.libExit();
    expect(&g_threaded, "LibExit on the main thread", 1);
    fflush(stdout);
#if defined(_WIN32)
    /* As in ended-thread: nobody may release the windows of the thread that ended. */
    TerminateProcess(GetCurrentProcess(), 0);
#endif
    return 1;
}

/* Connects and unloads without LibExit; with again, loads once more and goes through a
 * whole round, which must work as the first load did. */
static int unloadWithoutLibExit(const char *path, const char *block, int again)
{
    struct Plugin p;
    int ok = 1;
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && ok;
    if (closeLibrary(p.library) != 0) {
        printf("unload: failed\n");
        return 0;
    }
    printf("unload: ok, %s\n", stillLoaded(path) ? "still loaded" : "gone");
    if (again) {
        if (!load(&p, path))
            return 0;
        p.dbSync(0, 0, block);
        ok = expect(&p, "DBSyncXE", 0) && ok;
        p.setEmpresa(2.0);
        ok = expect(&p, "SetEmpresa(2)", 0) && ok;
        if (!releaseAndUnload(&p, &ok))
            return 0;
    }
    fflush(stdout);
    return ok;
}

/* A library that cannot start (on Windows: the loader without its folder): every export
 * returns and LastError() says why after each; then the unload. */
static int withoutTheLibrary(const char *path, const char *block)
{
    struct Plugin p;
    int ok = 1;
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 1) && ok;
    p.setEmpresa(2.0);
    ok = expect(&p, "SetEmpresa(2)", 1) && ok;
    p.exportWindow(0, 1);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 1)", 1) && ok;
    p.libExit();
    ok = expect(&p, "LibExit", 1) && ok;
    if (closeLibrary(p.library) != 0) {
        printf("unload: failed\n");
        return 0;
    }
    printf("unload: ok\n");
    return ok;
}
/* Asks for the export window both ways; what LastError() said to each. */
static int windowCalls(const char *path, const char *block)
{
    struct Plugin p;
    int ok = 1;
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && ok;
    p.exportWindow(0, 1);
    expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 1)", 1);
    p.exportWindow(0, 0);
    expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 0)", 1);
    return releaseAndUnload(&p, &ok) && ok;
}

/* Twenty rounds in one process, as a host that loads the library for each task does. */
static int rounds(const char *path, const char *block)
{
    int round;
    int ok = 1;
    for (round = 1; round <= 20 && ok; ++round) {
        struct Plugin p;
        if (!load(&p, path))
            return 0;
        p.dbSync(0, 0, block);
        ok = *p.lastError() == '\0' && ok;
        p.setEmpresa(2.0);
        ok = *p.lastError() == '\0' && ok;
        p.libExit();
        ok = *p.lastError() == '\0' && ok;
        if (closeLibrary(p.library) != 0 || !ok) {
            printf("round %d: %s\n", round, *p.lastError() ? p.lastError() : "failed");
            return 0;
        }
    }
    printf("rounds: %d\n", round - 1);
    return ok;
}

#if defined(_WIN32)
/* Dispatches what the thread's queue holds, as a host's message loop does, for about
 * the given time. */
static void pumpMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
}

/* The library's modeless window is a real top-level window of this thread, served by the
 * host's message loop: WM_CLOSE posted to it, dispatched by that loop, closes it. */
static int modeless(const char *path, const char *block)
{
    static const wchar_t title[] = L"Exporta\x00e7\x00e3o Arquivo Agregar Carnes RS";
    struct Plugin p;
    HWND window = NULL;
    int waited;
    int ok = 1;
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && ok;
    p.exportWindow(0, 0);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 0)", 0) && ok;
    for (waited = 0; ok && !window && waited < 100; ++waited) {
        pumpMessages(100);
        window = FindWindowW(NULL, title);
    }
    if (!window || !IsWindowVisible(window)) {
        printf("window: not found\n");
        return 0;
    }
    printf("window: shown\n");
    PostMessageW(window, WM_CLOSE, 0, 0);
    for (waited = 0; IsWindowVisible(window) && waited < 100; ++waited)
        pumpMessages(100);
    if (IsWindowVisible(window)) {
        printf("window: still open after WM_CLOSE\n");
        return 0;
    }
    printf("window: closed\n");
    /* A closed modeless window is freed at once, its native window with it. */
    for (waited = 0; IsWindow(window) && waited < 100; ++waited)
        pumpMessages(100);
    printf("window: %s\n", IsWindow(window) ? "still there" : "freed");
    return releaseAndUnload(&p, &ok) && ok;
}

/* The thread's DPI awareness as Windows reports it: 0 unaware, 1 system, 2 per monitor,
 * 3 per monitor (version 2, which Qt would choose for a process of its own); else the
 * process's, where this Windows has no awareness contexts; -1 where it cannot tell. */
static int processDpiAwareness(void)
{
    typedef HANDLE(WINAPI * ThreadContextProc)(void);
    typedef BOOL(WINAPI * ContextsEqualProc)(HANDLE, HANDLE);
    typedef int(WINAPI * ContextAwarenessProc)(HANDLE);
    typedef HRESULT(WINAPI * GetProcessDpiAwarenessProc)(HANDLE, int *);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    ThreadContextProc threadContext = NULL;
    ContextsEqualProc contextsEqual = NULL;
    ContextAwarenessProc contextAwareness = NULL;
    GetProcessDpiAwarenessProc get = NULL;
    FARPROC address;
    int awareness = -1;
    address = GetProcAddress(user32, "GetThreadDpiAwarenessContext");
    memcpy(&threadContext, &address, sizeof address);
    address = GetProcAddress(user32, "AreDpiAwarenessContextsEqual");
    memcpy(&contextsEqual, &address, sizeof address);
    address = GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext");
    memcpy(&contextAwareness, &address, sizeof address);
    if (threadContext && contextsEqual && contextAwareness) {
        HANDLE context = threadContext();
        return contextsEqual(context, (HANDLE)(INT_PTR)-4) ? 3 : contextAwareness(context);
    }
    if (shcore) {
        address = GetProcAddress(shcore, "GetProcessDpiAwareness");
        memcpy(&get, &address, sizeof address);
    }
    if (!get || get(NULL, &awareness) != S_OK)
        awareness = -1;
    return awareness;
}

/* The library's first window leaves the host's DPI awareness as it was. */
static int dpi(const char *path, const char *block)
{
    struct Plugin p;
    int ok = 1;
    const int before = processDpiAwareness();
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && ok;
    p.exportWindow(0, 0);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 0)", 0) && ok;
    pumpMessages(500);
    printf("awareness: %d before, %d after\n", before, processDpiAwareness());
    return releaseAndUnload(&p, &ok) && ok;
}
/* What the timer saw of the modal export window, once it found it shown. */
static const wchar_t g_exportTitle[] = L"Exporta\x00e7\x00e3o Arquivo Agregar Carnes RS";
static HWND g_hostWindow;
static int g_modalSeen;
static int g_ownerTicks;

static LONG centreOffset(LONG outerStart, LONG outerEnd, LONG innerStart, LONG innerEnd)
{
    const LONG offset = (outerStart + outerEnd) - (innerStart + innerEnd);
    return (offset < 0 ? -offset : offset) / 2;
}

/* A timer inside the modal call that waited about twenty seconds for its window ends
 * the host's wait rather than leave it waiting. */
static int watchTimedOut(HWND host, UINT_PTR id)
{
    if (++g_ownerTicks <= 200)
        return 0;
    KillTimer(host, id);
    PostQuitMessage(1);
    return 1;
}

/* The window of that title once it is shown, else null. */
static HWND shownWindow(const wchar_t *title)
{
    HWND window = FindWindowW(NULL, title);
    return window && IsWindowVisible(window) ? window : NULL;
}

/* The modal export window, from inside the call: owned by the host's window, which is
 * disabled, with no taskbar button, centred on it; then closed. */
static void CALLBACK checkModalWindow(HWND host, UINT message, UINT_PTR id, DWORD time)
{
    HWND window;
    RECT hostRect;
    RECT windowRect;
    (void)message;
    (void)time;
    if (watchTimedOut(host, id) || !(window = shownWindow(g_exportTitle)))
        return;
    g_modalSeen = 1;
    KillTimer(host, id);
    GetWindowRect(host, &hostRect);
    GetWindowRect(window, &windowRect);
    printf("during the call: host %s, owner %s, %s, centred %s\n", IsWindowEnabled(host) ? "enabled" : "disabled",
           GetWindow(window, GW_OWNER) == host ? "the host" : "another",
           (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) ? "a taskbar button" : "no taskbar button",
           centreOffset(hostRect.left, hostRect.right, windowRect.left, windowRect.right) <= 2
                   && centreOffset(hostRect.top, hostRect.bottom, windowRect.top, windowRect.bottom) <= 2
               ? "on the host"
               : "elsewhere");
    fflush(stdout);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

/* The clock guard's warning, before the modal window, seen from inside the call. */
static void CALLBACK checkClockWarning(HWND host, UINT message, UINT_PTR id, DWORD time)
{
    HWND box;
    (void)message;
    (void)time;
    if (watchTimedOut(host, id) || !(box = shownWindow(L"Agregar Carnes RS")))
        return;
    g_modalSeen = 1;
    KillTimer(host, id);
    printf("during the warning: host %s, owner %s, %s\n", IsWindowEnabled(host) ? "enabled" : "disabled",
           GetWindow(box, GW_OWNER) == host ? "the host" : "another",
           (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_APPWINDOW) ? "a taskbar button" : "no taskbar button");
    fflush(stdout);
    PostMessageW(box, WM_CLOSE, 0, 0);
}

/* The host's window destroyed from inside the modal call, as a host that closes its main
 * window would: Windows destroys the export window with it. */
static void CALLBACK destroyHostWindow(HWND host, UINT message, UINT_PTR id, DWORD time)
{
    (void)message;
    (void)time;
    if (watchTimedOut(host, id) || !shownWindow(g_exportTitle))
        return;
    g_modalSeen = 1;
    KillTimer(host, id);
    printf("during the call: the host's window destroyed\n");
    fflush(stdout);
    DestroyWindow(host);
}

static LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

/* The host's own window, shown and active, as an ERP's main window is when its user
 * opens the export. */
static HWND makeHostWindow(void)
{
    WNDCLASSW windowClass;
    HWND window;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"CHostMainWindow";
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, windowClass.lpszClassName, L"C host", WS_OVERLAPPEDWINDOW, 100, 80, 900, 700, NULL,
                             NULL, windowClass.hInstance, NULL);
    if (!window)
        return NULL;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetActiveWindow(window);
    SetForegroundWindow(window);
    pumpMessages(200);
    return window;
}

/* After the call the host's window is enabled and active again. */
static int hostWindowBack(struct Plugin *p)
{
    (void)p;
    printf("after the call: host %s, %s\n", IsWindowEnabled(g_hostWindow) ? "enabled" : "disabled",
           GetActiveWindow() == g_hostWindow ? "active" : "not active");
    return 1;
}

/* After the call whose owner was destroyed the export window is gone, and the library
 * opens it again (modelessly, closed from the host's loop). */
static int exportWindowGoneAndBack(struct Plugin *p)
{
    int ok;
    printf("after the call: export window %s\n", FindWindowW(NULL, g_exportTitle) ? "still there" : "gone");
    p->exportWindow(0, 0);
    ok = expect(p, "Ex_F_ApuracaoAgregarCarnes(0, 0)", 0);
    pumpMessages(300);
    PostMessageW(FindWindowW(NULL, g_exportTitle), WM_CLOSE, 0, 0);
    pumpMessages(300);
    return ok;
}

/* From a window of its own the host asks for the export window modally; watch runs from
 * inside the call (a timer of the host's thread), afterCall once it is back. */
static int modalCallFromHostWindow(const char *path, const char *block, TIMERPROC watch,
                                   int (*afterCall)(struct Plugin *))
{
    struct Plugin p;
    int ok = 1;
    if (!load(&p, path))
        return 0;
    g_hostWindow = makeHostWindow();
    if (!g_hostWindow) {
        printf("host window: not made\n");
        return 0;
    }
    printf("host window: %s\n", GetActiveWindow() == g_hostWindow ? "active" : "not active");
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && ok;
    SetTimer(g_hostWindow, 1, 100, watch);
    p.exportWindow(0, 1);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 1)", 0) && ok;
    if (!g_modalSeen) {
        printf("window: not found\n");
        return 0;
    }
    ok = afterCall(&p) && ok;
    ok = releaseAndUnload(&p, &ok) && ok;
    if (IsWindow(g_hostWindow))
        DestroyWindow(g_hostWindow);
    return ok;
}
#endif

#if defined(__i386__) || defined(__x86_64__)
/* A Delphi program's settings: x87 0x1332 and MXCSR 0x1900. */
static const unsigned short kHostX87 = 0x1332;
static const unsigned int kHostSse = 0x1900;

static void setHostFloatingPoint(void)
{
    unsigned short x87 = kHostX87;
    unsigned int sse = kHostSse;
    __asm__ volatile("fnclex");
    __asm__ volatile("fldcw %0" : : "m"(x87));
    __asm__ volatile("ldmxcsr %0" : : "m"(sse));
}

/* Whether the settings are still the host's after the step. Left out: the x87 control
 * word's bit 6, which the processor reads back set whatever was loaded (0x1332 reads
 * 0x1372), and the exception flags of MXCSR (its six low bits), the host's to keep. */
static int hostFloatingPointKept(const char *step)
{
    unsigned short x87 = 0;
    unsigned int sse = 0;
    __asm__ volatile("fnstcw %0" : "=m"(x87));
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    if ((x87 & ~0x40u) == kHostX87 && (sse & ~0x3fu) == kHostSse) {
        printf("%s: settings kept\n", step);
        return 1;
    }
    printf("%s: x87 %#06x, MXCSR %#06x\n", step, x87, sse);
    return 0;
}

#if defined(_WIN32)
/* From inside the modal call (the library's modal loop dispatches the host's thread
 * timer): closes the export window once it shows; a window that never shows ends the
 * host rather than leave it waiting. */
static int g_modalTicks = 0;
static void CALLBACK closeModalWindow(HWND unused, UINT message, UINT_PTR timer, DWORD time)
{
    HWND window = FindWindowW(NULL, L"Exporta\x00e7\x00e3o Arquivo Agregar Carnes RS");
    (void)unused;
    (void)message;
    (void)time;
    if (window && IsWindowVisible(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        KillTimer(NULL, timer);
    } else if (++g_modalTicks > 150) {
        printf("modal window: not found\n");
        fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 1);
    }
}
#endif

#if defined(_WIN32)
/* A user at the keyboard of the modal export window, typing as Windows delivers keys to
 * the active window; each step waits for the window it types into to be the active one.
 * The export window's boxes carry its own title: a box is the active window with that
 * title that is not the export window itself. */
static wchar_t g_exportFolder[MAX_PATH];
static HWND g_exportWindow;
static int g_typistStep;
static int g_typistTicks;

static void sendKey(WORD key, int up)
{
    INPUT input;
    memset(&input, 0, sizeof input);
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

static void pressKey(WORD key)
{
    sendKey(key, 0);
    sendKey(key, 1);
}

static void pressAlt(WORD key)
{
    sendKey(VK_MENU, 0);
    pressKey(key);
    sendKey(VK_MENU, 1);
}

static void typeText(const wchar_t *text)
{
    for (; *text; ++text) {
        INPUT input[2];
        memset(input, 0, sizeof input);
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wScan = input[1].ki.wScan = *text;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof input[0]);
    }
}

static int exportWindowActive(void)
{
    return g_exportWindow && GetForegroundWindow() == g_exportWindow;
}

static int exportBoxActive(void)
{
    wchar_t title[128];
    HWND active = GetForegroundWindow();
    return active && active != g_exportWindow && GetWindowTextW(active, title, 128) > 0
        && wcscmp(title, g_exportTitle) == 0;
}

/* Exportar with no period (the warning puts the caret in the first date), then the
 * month, the folder, Exportar, Sim to the question, OK to the success, and the window
 * closed. */
static void CALLBACK typeIntoExportWindow(HWND host, UINT message, UINT_PTR id, DWORD time)
{
    (void)message;
    (void)time;
    if (++g_typistTicks > 600) { /* a minute: a step never came */
        printf("typist: stuck at step %d\n", g_typistStep);
        fflush(stdout);
        KillTimer(host, id);
        if (g_exportWindow)
            PostMessageW(g_exportWindow, WM_CLOSE, 0, 0);
        return;
    }
    if (!g_exportWindow) {
        HWND window = FindWindowW(NULL, g_exportTitle);
        if (window && IsWindowVisible(window))
            g_exportWindow = window;
        return;
    }
    switch (g_typistStep) {
    case 0:
        if (!exportWindowActive())
            return;
        pressAlt('E');
        break;
    case 1:
        if (!exportBoxActive())
            return;
        printf("typist: the period's warning\n");
        pressKey(VK_RETURN);
        break;
    case 2:
        if (!exportWindowActive())
            return;
        typeText(L"01112026");
        pressKey(VK_TAB);
        typeText(L"30112026");
        pressKey(VK_TAB);
        typeText(g_exportFolder);
        pressAlt('E');
        break;
    case 3:
    case 4:
        /* "Deseja gerar...?" answered with its first button, Sim; then the success's OK. */
        if (!exportBoxActive())
            return;
        printf("typist: %s\n", g_typistStep == 3 ? "the question" : "the outcome");
        pressKey(VK_RETURN);
        break;
    default:
        if (!exportWindowActive())
            return;
        KillTimer(host, id);
        PostMessageW(g_exportWindow, WM_CLOSE, 0, 0);
        break;
    }
    ++g_typistStep;
    fflush(stdout);
}

/* The folder "modal-export" beside the connection file, made empty of earlier files. */
static int prepareExportFolder(const char *connectionFile)
{
    static const char *const names[] = {"EMPRESAS.TXT", "PRODFRIG.TXT", "NOTASENT.TXT",
                                        "NOTASEN1.TXT", "NOTASSAI.TXT", "NOTASSA1.TXT"};
    char folder[MAX_PATH];
    char file[MAX_PATH + 16];
    char *slash;
    size_t i;
    if (!GetFullPathNameA(connectionFile, MAX_PATH, folder, NULL))
        return 0;
    slash = strrchr(folder, '\\');
    if (!slash || strlen(folder) + 16 > MAX_PATH)
        return 0;
    strcpy(slash + 1, "modal-export");
    CreateDirectoryA(folder, NULL);
    for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
        snprintf(file, sizeof file, "%s\\%s", folder, names[i]);
        DeleteFileA(file);
    }
    return MultiByteToWideChar(CP_ACP, 0, folder, -1, g_exportFolder, MAX_PATH) > 0;
}

/* The six files the export wrote into the folder, in its order, or what is missing. */
static int exportFilesWritten(void)
{
    static const wchar_t *const names[] = {L"EMPRESAS.TXT", L"PRODFRIG.TXT", L"NOTASENT.TXT",
                                           L"NOTASEN1.TXT", L"NOTASSAI.TXT", L"NOTASSA1.TXT"};
    wchar_t file[MAX_PATH + 16];
    size_t i;
    int all = 1;
    for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
        swprintf(file, sizeof file / sizeof file[0], L"%ls\\%ls", g_exportFolder, names[i]);
        if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) {
            printf("file missing: %ls\n", names[i]);
            all = 0;
        }
    }
    if (all)
        printf("files written: six\n");
    return all;
}

/* A Delphi host's window and settings; its user opens the export window modally and
 * exports a month into a folder through it. */
static int modalExport(const char *path, const char *connectionFile, const char *block)
{
    struct Plugin p;
    int ok = 1;
    if (!prepareExportFolder(connectionFile)) {
        printf("folder: not made\n");
        return 0;
    }
    setHostFloatingPoint();
    if (!load(&p, path))
        return 0;
    g_hostWindow = makeHostWindow();
    if (!g_hostWindow) {
        printf("host window: not made\n");
        return 0;
    }
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && hostFloatingPointKept("DBSyncXE") && ok;
    SetTimer(g_hostWindow, 1, 100, typeIntoExportWindow);
    p.exportWindow(0, 1);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 1)", 0) && hostFloatingPointKept("Ex_F_ApuracaoAgregarCarnes(0, 1)")
        && ok;
    ok = exportFilesWritten() && ok;
    ok = releaseAndUnload(&p, &ok) && hostFloatingPointKept("LibExit") && ok;
    DestroyWindow(g_hostWindow);
    return ok;
}
#endif

static int unmasked(const char *path, const char *block)
{
    struct Plugin p;
    int ok = 1;
    setHostFloatingPoint();
    if (!load(&p, path))
        return 0;
    p.dbSync(0, 0, block);
    ok = expect(&p, "DBSyncXE", 0) && hostFloatingPointKept("DBSyncXE") && ok;
    p.setEmpresa(2.0);
    ok = expect(&p, "SetEmpresa(2)", 0) && hostFloatingPointKept("SetEmpresa(2)") && ok;
    p.exportWindow(0, 0);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 0)", 0) && hostFloatingPointKept("Ex_F_ApuracaoAgregarCarnes") && ok;
#if defined(_WIN32)
    {
        static const wchar_t title[] = L"Exporta\x00e7\x00e3o Arquivo Agregar Carnes RS";
        HWND window = NULL;
        int waited;
        /* The window lives in this loop: painted, moved and closed under the host's
         * settings, which the library's window procedures put aside for Qt's code. */
        for (waited = 0; !window && waited < 100; ++waited) {
            pumpMessages(100);
            window = FindWindowW(NULL, title);
        }
        if (!window) {
            printf("window: not found\n");
            return 0;
        }
        SetWindowPos(window, NULL, 10, 10, 1, 1, SWP_NOZORDER);
        ShowWindow(window, SW_MINIMIZE);
        ShowWindow(window, SW_RESTORE);
        pumpMessages(300);
        ok = hostFloatingPointKept("messages") && ok;
        PostMessageW(window, WM_CLOSE, 0, 0);
        for (waited = 0; IsWindow(window) && waited < 100; ++waited)
            pumpMessages(100);
        ok = hostFloatingPointKept("closed") && ok;
    }
    SetTimer(NULL, 0, 200, closeModalWindow);
    p.exportWindow(0, 1);
    ok = expect(&p, "Ex_F_ApuracaoAgregarCarnes(0, 1)", 0) && hostFloatingPointKept("Ex_F_ApuracaoAgregarCarnes(0, 1)")
        && ok;
#endif
    p.libExit();
    ok = expect(&p, "LibExit", 0) && hostFloatingPointKept("LibExit") && ok;
    if (closeLibrary(p.library) != 0) {
        printf("unload: failed\n");
        return 0;
    }
    return ok;
}
#endif

int main(int argc, char *argv[])
{
    char *block;
    int ok;
    if (argc != 4)
        return 2;
    block = readFile(argv[2]);
    if (!block) {
        printf("cannot read %s\n", argv[2]);
        return 2;
    }
    if (strcmp(argv[3], "sequence") == 0)
        ok = sequence(argv[1], block);
    else if (strcmp(argv[3], "no-libexit") == 0)
        ok = withoutLibExit(argv[1], block);
    else if (strcmp(argv[3], "ended-thread") == 0)
        ok = endedThread(argv[1], block);
    else if (strcmp(argv[3], "two-threads") == 0)
        ok = twoThreads(argv[1], block);
    else if (strcmp(argv[3], "unload-no-libexit") == 0)
        ok = unloadWithoutLibExit(argv[1], block, 0);
    else if (strcmp(argv[3], "reload") == 0)
        ok = unloadWithoutLibExit(argv[1], block, 1);
    else if (strcmp(argv[3], "window-calls") == 0)
        ok = windowCalls(argv[1], block);
    else if (strcmp(argv[3], "rounds") == 0)
        ok = rounds(argv[1], block);
    else if (strcmp(argv[3], "no-library") == 0)
        ok = withoutTheLibrary(argv[1], block);
#if defined(_WIN32)
    else if (strcmp(argv[3], "modeless") == 0)
        ok = modeless(argv[1], block);
    else if (strcmp(argv[3], "modal-owner") == 0)
        ok = modalCallFromHostWindow(argv[1], block, checkModalWindow, hostWindowBack);
    else if (strcmp(argv[3], "clock-warning") == 0)
        ok = modalCallFromHostWindow(argv[1], block, checkClockWarning, hostWindowBack);
    else if (strcmp(argv[3], "owner-destroyed") == 0)
        ok = modalCallFromHostWindow(argv[1], block, destroyHostWindow, exportWindowGoneAndBack);
    else if (strcmp(argv[3], "dpi") == 0)
        ok = dpi(argv[1], block);
#endif
#if defined(__i386__) || defined(__x86_64__)
    else if (strcmp(argv[3], "unmasked") == 0)
        ok = unmasked(argv[1], block);
#if defined(_WIN32)
    else if (strcmp(argv[3], "modal-export") == 0)
        ok = modalExport(argv[1], argv[2], block);
#endif
#endif
    else
        ok = -1;
    free(block);
    fflush(stdout);
    return ok < 0 ? 2 : ok ? 0 : 1;
}
