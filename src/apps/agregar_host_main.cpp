// agregar-host: plays the ERP host. It loads the plug-in as the ERP does and calls
// nothing but its exports, through the calling conventions of agregarcarnes.h, printing
// each step.
//   agregar-host --connection FILE [--company N] [--library PATH] [--modeless]
#include "CommandLine.h"
#include "CompanyOption.h"
#include "ConnectionFile.h"
#include "HostApplication.h"
#include "PluginLocation.h"
#include "session/Errors.h"

#include <agregarcarnes.h>

#include <QApplication>
#include <QLibrary>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Resolves an export by name and casts it to the prototype Proc; a missing export throws, which
// leaves runHost's try block, so every later step, LibExit included, is skipped and the status is
// 1.
template<typename Proc>
Proc symbol(QLibrary &library, const char *name)
{
    const QFunctionPointer address = library.resolve(name);
    if (!address)
        throw std::runtime_error(std::string("a biblioteca não exporta ") + name);
    return reinterpret_cast<Proc>(address);
}

// Runs on the parsed command line. The host makes no application object: the plug-in
// makes its own, as it does in the ERP. With --modeless the host opens the export window
// without waiting for it, so it runs the event loop itself, on its own application
// object made before the plug-in would make one.
int runHost(const QCommandLineParser &parser, const char *argv0)
{
    const bool modeless = parser.isSet(QStringLiteral("modeless"));
    const QString connectionPath = parser.value(QStringLiteral("connection"));
    // The local 8-bit form is used only for the printed step.
    const std::string connection = connectionPath.toLocal8Bit().toStdString();
    // --library takes precedence over the path derived from the program's location.
    const QString libraryPath = parser.isSet(QStringLiteral("library")) ? parser.value(QStringLiteral("library"))
                                                                        : agregar::defaultPluginPath(argv0);
    const std::optional<double> company = agregar::companyOption(parser);

    // The connection file is read before anything is loaded, so an unreadable file ends the run
    // with code 1 and no library touched.
    QByteArray block;
    try {
        block = agregar::connectionFile(connectionPath).read();
    } catch (const agregar::FileError &e) {
        std::cerr << "agregar-host: " << e.message().toLocal8Bit().constData() << "\n";
        return 1;
    }
    // Only a modeless run owns an application object; when hostApplication cannot make one, the
    // run ends with 1 before loading the library.
    std::unique_ptr<QApplication> application;
    if (modeless) {
        application = agregar::hostApplication();
        if (!application)
            return 1;
    }

    std::cout << "carregando " << libraryPath.toLocal8Bit().constData() << "\n";
    QLibrary library(libraryPath);
    // A failed load prints QLibrary's reason and returns before any export is resolved, with
    // nothing to unload.
    if (!library.load()) {
        std::cerr << "agregar-host: " << library.errorString().toLocal8Bit().constData() << "\n";
        return 1;
    }
    int status = 0;
    try {
        // All four exports are resolved before the first call, so a library that lacks any of them
        // is never called at all.
        const auto dbSync = symbol<DBSyncXEProc>(library, "DBSyncXE");
        const auto setEmpresa = symbol<SetEmpresaProc>(library, "SetEmpresa");
        const auto libExit = symbol<LibExitProc>(library, "LibExit");
        const auto lastError = symbol<LastErrorProc>(library, "LastError");
        // Failure is read only through LastError: an empty message means the step succeeded, which
        // is why each call is followed by failed().
        const auto failed = [&](const char *step) {
            const std::string message = lastError();
            if (message.empty())
                return false;
            std::cerr << "agregar-host: " << step << " falhou: " << message << "\n";
            return true;
        };

        std::cout << "DBSyncXE: conectando com " << connection << "\n";
        dbSync(0, 0, block.data());
        // A failed connection skips SetEmpresa and the window; LibExit still runs below.
        if (failed("DBSyncXE")) {
            status = 1;
        } else {
            std::cout << "DBSyncXE: conectado\n";
            // Without --company, SetEmpresa is never called.
            if (company) {
                setEmpresa(*company);
                if (failed("SetEmpresa"))
                    status = 1;
                else
                    std::cout << "SetEmpresa: empresa " << *company << "\n";
            }
            // The window opens only after the connection, and any company switch, succeeded; its
            // export is resolved here, so its absence only matters with --modeless.
            if (modeless && status == 0) {
                const auto exportWindow = symbol<Ex_F_ApuracaoAgregarCarnesProc>(library, "Ex_F_ApuracaoAgregarCarnes");
                exportWindow(0, 0);
                if (failed("Ex_F_ApuracaoAgregarCarnes")) {
                    status = 1;
                } else {
                    std::cout << "Ex_F_ApuracaoAgregarCarnes: janela aberta\n" << std::flush;
                    // Blocks on the host's own event loop until it quits; only then is the plug-in
                    // released.
                    QApplication::exec();
                    std::cout << "Ex_F_ApuracaoAgregarCarnes: janela fechada\n";
                }
            }
        }
        // Reached whether or not the earlier steps failed, as long as no export was missing.
        libExit();
        if (failed("LibExit"))
            status = 1;
        else
            std::cout << "LibExit: biblioteca liberada\n";
    } catch (const std::exception &e) {
        // e.what() is read as UTF-8 and converted to the local encoding for the console.
        std::cerr << "agregar-host: " << QString::fromUtf8(e.what()).toLocal8Bit().constData() << "\n";
        status = 1;
    }
    // The application object goes before the plug-in's code is unloaded.
    application.reset();
    // Every path past a successful load unloads here, after the application object is gone.
    library.unload();
    std::cout << "biblioteca descarregada\n";
    return status;
}

} // namespace

// Arguments are decoded from the local encoding without the program name; argv[0] is kept raw for
// defaultPluginPath.
int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // A single command with an empty name; --connection is its only required option, and argv0 is
    // captured so the lambda can pass it to runHost.
    const agregar::Command host{
        {},
        QStringLiteral("Plays the ERP host: loads the plug-in, connects it, switches the company, releases and"
                       " unloads it."),
        {{QStringLiteral("connection"), QStringLiteral("The connection block passed to DBSyncXE."),
          QStringLiteral("FILE")},
         {QStringLiteral("company"), QStringLiteral("The company passed to SetEmpresa once connected."),
          QStringLiteral("N")},
         {QStringLiteral("library"),
          QStringLiteral("The plug-in to load (agregarcarnes.dll in the folder above the program's on Windows,"
                         " lib/libagregarcarnes.so beside bin/ on Linux)."),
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
