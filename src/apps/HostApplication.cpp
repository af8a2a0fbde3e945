/*
 * Builds the host's own QApplication for --modeless, passing a -platform argument when
 * WindowSystem gives one. The font preparation is done before the application object exists. When
 * no window could be shown, the application is dropped and null is returned.
 */
#include "HostApplication.h"

#include "session/WindowSystem.h"
#include "session/widgets/QtTranslation.h"

#include <iostream>

namespace agregar {

std::unique_ptr<QApplication> hostApplication()
{
    // argc and argv must outlive the application object.
    static int appArgc = 1;
    static char appName[] = "agregar-host";
    static char platformOption[] = "-platform";
    // Kept static because appArgv points into its data for as long as the application lives.
    static QByteArray platform = WindowSystem::platformArgument().toLatin1();
    static char *appArgv[] = {appName, nullptr, nullptr, nullptr};
    // With no platform argument, argc stays 1 and Qt chooses its default platform.
    if (!platform.isEmpty()) {
        appArgv[1] = platformOption;
        appArgv[2] = platform.data();
        appArgc = 3;
    }
    WindowSystem::prepareOffScreenFonts();
    auto application = std::make_unique<QApplication>(appArgc, appArgv);
    if (const QString why = WindowSystem::whyNoWindows(); !why.isEmpty()) {
        std::cerr << "agregar-host: --modeless precisa de uma tela para a janela de exportação ("
                  << why.toLocal8Bit().constData() << ")\n";
        // Returning empty destroys the application object that was just built.
        return {};
    }
    installQtTranslation(*application);
    return application;
}

} // namespace agregar
