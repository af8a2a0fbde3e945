#include "Exports.h"

#include "Library.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"

#include <exception>
#include <string>

namespace {

std::string g_lastError;

// Runs one export: keeps the message of whatever error ends it for LastError().
template<typename Body>
void atBoundary(Body body)
{
    g_lastError.clear();
    try {
        body();
    } catch (const std::exception &e) {
        g_lastError = e.what();
        if (g_lastError.empty())
            g_lastError = "Unknown error";
    } catch (...) {
        g_lastError = "Unknown error";
    }
}

agregar::TGlobal_Library &dataModule()
{
    if (!agregar::Global_Library)
        throw agregar::Error(QStringLiteral("The library has been released."));
    return *agregar::Global_Library;
}

// Start-up runs when the host loads the library, before any export can be called.
__attribute__((constructor)) void loadLibrary()
{
    agregar::library::startUp();
}

} // namespace

void DBSyncXE(int32_t, int32_t, const char *block)
{
    atBoundary([block] {
        auto &module = dataModule();
        agregar::library::ensureApplication();
        module.setParams(agregar::ConnectionBlock::fromHostBytes(block));
        module.open();
    });
}

void SetEmpresa(double empresa)
{
    atBoundary([empresa] { dataModule().SetEmpresa(empresa); });
}

void LibExit()
{
    atBoundary([] { agregar::library::release(); });
}

const char *LastError()
{
    return g_lastError.c_str();
}
