#include "Library.h"

#include "MessageBoxDialogs.h"
#include "session/Dialogs.h"
#include "session/FormatSettings.h"
#include "session/Global_Library.h"

#include <QApplication>
#include <memory>

namespace agregar::library {

namespace {
// argc and argv must outlive the application object.
int g_argc = 1;
char g_programName[] = "agregarcarnes";
char g_platformOption[] = "-platform";
char g_offscreen[] = "offscreen";
char *g_argv[] = {g_programName, g_platformOption, g_offscreen, nullptr};

std::unique_ptr<QApplication> g_ownApplication;
std::unique_ptr<MessageBoxDialogs> g_messageBoxes;

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace

void startUp()
{
    if (!Global_Library)
        Global_Library = new TGlobal_Library;
    FormatSettings::library().setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // A host without a display (a server, a test run) still gets working windows,
        // drawn off screen.
        g_argc = hasDisplay() ? 1 : 3;
        g_ownApplication = std::make_unique<QApplication>(g_argc, g_argv);
    }
    if (!g_messageBoxes) {
        g_messageBoxes = std::make_unique<MessageBoxDialogs>();
        if (!Dialogs::backend())
            Dialogs::setBackend(g_messageBoxes.get());
    }
}

void release()
{
    // The search dialogs come first here once they exist; then the data module.
    TGlobal_Library *dataModule = Global_Library;
    Global_Library = nullptr;
    delete dataModule;

    if (Dialogs::backend() == g_messageBoxes.get())
        Dialogs::setBackend(nullptr);
    g_messageBoxes.reset();
    g_ownApplication.reset();
}

} // namespace agregar::library
