// agregar-host: plays the ERP host. It loads the plug-in with dlopen and calls nothing
// but its exports, printing each step.
//   agregar-host --connection FILE [--company N] [--library PATH] [--modeless]
#include "CommandLine.h"
#include "session/Errors.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using DBSyncXEFn = void (*)(int32_t, int32_t, const char *);
using SetEmpresaFn = void (*)(double);
using LibExitFn = void (*)();
using LastErrorFn = const char *(*)();
using ExportWindowFn = void (*)(int32_t, uint8_t);

std::string defaultLibrary(const char *argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    return (base / ".." / "lib" / "libagregarcarnes.so").lexically_normal().string();
}

template<typename Fn>
Fn symbol(void *library, const char *name)
{
    void *address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Fn>(address);
}

// Runs on the parsed command line. The host makes no application object: the plug-in
// makes its own, as it does in the ERP. With --modeless the host opens the export window
// without waiting for it, so it runs the event loop itself, on its own application
// object made before the plug-in would make one.
int runHost(const QCommandLineParser &parser, const char *argv0)
{
    const bool modeless = parser.isSet(QStringLiteral("modeless"));
    const std::string connection = parser.value(QStringLiteral("connection")).toLocal8Bit().toStdString();
    const std::string library = parser.isSet(QStringLiteral("library"))
                                    ? parser.value(QStringLiteral("library")).toLocal8Bit().toStdString()
                                    : defaultLibrary(argv0);
    const bool haveCompany = parser.isSet(QStringLiteral("company"));
    double company = 0;
    if (haveCompany) {
        bool ok = false;
        company = parser.value(QStringLiteral("company")).toDouble(&ok);
        if (!ok)
            throw agregar::UsageError(
                QStringLiteral("--company '%1' is not a company code").arg(parser.value(QStringLiteral("company"))));
    }

    std::ifstream in(connection, std::ios::binary);
    if (!in) {
        std::cerr << "agregar-host: cannot read " << connection << "\n";
        return 1;
    }
    std::vector<char> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    block.push_back('\0');

    std::cout << "loading " << library << "\n";
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "agregar-host: " << dlerror() << "\n";
        return 1;
    }
    int status = 0;
    static int appArgc = 1;
    static char appName[] = "agregar-host";
    static char *appArgv[] = {appName, nullptr};
    std::unique_ptr<QApplication> application;
    if (modeless)
        application = std::make_unique<QApplication>(appArgc, appArgv);
    try {
        const auto dbSync = symbol<DBSyncXEFn>(handle, "DBSyncXE");
        const auto setEmpresa = symbol<SetEmpresaFn>(handle, "SetEmpresa");
        const auto libExit = symbol<LibExitFn>(handle, "LibExit");
        const auto lastError = symbol<LastErrorFn>(handle, "LastError");
        const auto failed = [&](const char *step) {
            const std::string message = lastError();
            if (message.empty())
                return false;
            std::cerr << "agregar-host: " << step << " failed: " << message << "\n";
            return true;
        };

        std::cout << "DBSyncXE: connecting with " << connection << "\n";
        dbSync(0, 0, block.data());
        if (failed("DBSyncXE")) {
            status = 1;
        } else {
            std::cout << "DBSyncXE: connected\n";
            if (haveCompany) {
                setEmpresa(company);
                if (failed("SetEmpresa"))
                    status = 1;
                else
                    std::cout << "SetEmpresa: company " << company << "\n";
            }
            if (modeless && status == 0) {
                const auto exportWindow = symbol<ExportWindowFn>(handle, "Ex_F_ApuracaoAgregarCarnes");
                exportWindow(0, 0);
                if (failed("Ex_F_ApuracaoAgregarCarnes")) {
                    status = 1;
                } else {
                    std::cout << "Ex_F_ApuracaoAgregarCarnes: window open\n" << std::flush;
                    QApplication::exec();
                    std::cout << "Ex_F_ApuracaoAgregarCarnes: window closed\n";
                }
            }
        }
        libExit();
        if (failed("LibExit"))
            status = 1;
        else
            std::cout << "LibExit: released\n";
    } catch (const std::exception &e) {
        std::cerr << "agregar-host: " << e.what() << "\n";
        status = 1;
    }
    // The application object goes before the plug-in's code is unloaded.
    application.reset();
    dlclose(handle);
    std::cout << "unloaded\n";
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const agregar::Command host{
        {},
        QStringLiteral("Plays the ERP host: loads the plug-in, connects it, switches the company, releases and"
                       " unloads it."),
        {{QStringLiteral("connection"), QStringLiteral("The connection block passed to DBSyncXE."),
          QStringLiteral("FILE")},
         {QStringLiteral("company"), QStringLiteral("The company passed to SetEmpresa once connected."),
          QStringLiteral("N")},
         {QStringLiteral("library"), QStringLiteral("The plug-in to load (lib/libagregarcarnes.so beside bin/)."),
          QStringLiteral("PATH")},
         {QStringLiteral("modeless"),
          QStringLiteral("Opens the export window without waiting (Ex_F_ApuracaoAgregarCarnes(0, 0)) and runs"
                         " until the last window is closed, then releases the plug-in.")}},
        {QStringLiteral("connection")},
        {},
        [argv0 = argv[0]](const QCommandLineParser &parser) { return runHost(parser, argv0); },
    };
    return agregar::CommandLine(QStringLiteral("agregar-host"), QStringLiteral(AGREGAR_VERSION), {}, {host})
        .run(arguments);
}
