#include <agregarcarnes.h>

#include "ExportWindowEntry.h"
#include "HostThread.h"
#include "Library.h"
#include "LibraryCall.h"
#include "session/CodePage.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"

#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Each thread reads the message of its own last call. (Not thread_local: a library with
// thread-local destructors can never be unloaded.)
std::mutex g_lastErrorsLock;
std::map<std::thread::id, std::string> g_lastErrors;

std::string &lastErrorOfThisThread()
{
    const std::lock_guard lock(g_lastErrorsLock);
    return g_lastErrors[std::this_thread::get_id()];
}

std::string inHostCodePage(const QString &message)
{
    if (message.isEmpty())
        return "Erro desconhecido";
    try {
        return agregar::CodePage::installation().encode(message).toStdString();
    } catch (...) {
        return message.toStdString(); // no usable code page: the text as UTF-8
    }
}

// Start-up and the host's thread are settled under one lock: two threads whose first
// calls meet find one library, started once, and one host's thread, that of the call
// that started it; the other is refused.
std::mutex g_startUpLock;

enum class Start { IfNeeded, Never };

void enterOnHostThread(Start start)
{
    const std::lock_guard lock(g_startUpLock);
    if (!agregar::library::HostThread::isTaken()) {
        if (start == Start::Never)
            return;
        agregar::library::startUp();
        agregar::library::HostThread::takeCurrent();
        return;
    }
    if (!agregar::library::HostThread::isCurrent())
        throw agregar::Error(agregar::library::wrongThreadMessage());
}

void leaveHostThread()
{
    const std::lock_guard lock(g_startUpLock);
    agregar::library::HostThread::forget();
}

// Runs one export as a library call, under the library's floating-point settings, not the
// host's: keeps the message of whatever error ends it for LastError(), in the
// installation's code page as the host reads it.
template<typename Body>
void atBoundary(Body body, Start start = Start::IfNeeded)
{
    const agregar::library::LibraryCall call;
    std::string &lastError = lastErrorOfThisThread();
    lastError.clear();
    try {
        enterOnHostThread(start);
        body();
    } catch (const agregar::Error &e) {
        lastError = inHostCodePage(e.message());
    } catch (const std::exception &e) {
        lastError = inHostCodePage(QString::fromUtf8(e.what()));
    } catch (...) {
        lastError = "Erro desconhecido";
    }
}

// The library-wide objects are made by the first export, not at load: on Windows the
// loader lock forbids windows and threads while a DLL loads, and one start-up path
// serves both platforms. After LibExit the next export starts afresh, so a host that
// loads the library again works whether or not it stayed loaded in between.
agregar::TGlobal_Library &dataModule()
{
    if (!agregar::Global_Library) // a release that failed part-way
        throw agregar::Error(QStringLiteral("A biblioteca não está iniciada: a última liberação (LibExit) falhou."));
    return *agregar::Global_Library;
}

} // namespace

void AGREGAR_STDCALL DBSyncXE(int32_t, int32_t, const char *block)
{
    atBoundary([block] {
        auto &module = dataModule();
        agregar::library::ensureApplication();
        module.setParams(agregar::ConnectionBlock::fromHostBytes(block));
        module.open();
    });
}

void AGREGAR_CDECL SetEmpresa(double empresa)
{
    atBoundary([empresa] { dataModule().SetEmpresa(empresa); });
}

void AGREGAR_STDCALL Ex_F_ApuracaoAgregarCarnes(int32_t, uint8_t modal)
{
    atBoundary([modal] {
        // Its windows need the application object and the session that DBSyncXE makes;
        // without them it says why there is no session.
        dataModule().DBXConnection();
        agregar::library::checkWindowsCanBeSeen();
        agregar::library::openExportWindow(modal != 0);
    });
}

void AGREGAR_STDCALL LibExit()
{
    // Releases only what a call started: a first call that is LibExit starts nothing.
    atBoundary(
        [] {
            agregar::library::release();
            leaveHostThread();
        },
        Start::Never);
}

const char *AGREGAR_STDCALL LastError()
{
    const agregar::library::LibraryCall call;
    return lastErrorOfThisThread().c_str();
}
