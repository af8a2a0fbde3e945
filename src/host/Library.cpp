#include "Library.h"

#include "ExportWindowEntry.h"
#include "LibraryWindowMessages.h"
#include "ModalToHost.h"
#include "ModulePin.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "search/widgets/TF_PesquisaGlobal7Report.h"
#include "session/Errors.h"
#include "session/LibraryState.h"
#include "session/WindowSystem.h"
#include "session/widgets/MessageBoxDialogs.h"
#include "session/widgets/QtTranslation.h"
#include "session/widgets/RunningModule.h"
#include "standin/Standin.h"

#include <QApplication>
#include <QThread>
#include <memory>

namespace agregar::library {

namespace {
// argc and argv must outlive the application object.
int g_argc = 1;
char g_programName[] = "agregarcarnes";
char g_platformOption[] = "-platform";
QByteArray g_platform;
char *g_argv[] = {g_programName, nullptr, nullptr, nullptr};

// One per process, never deleted: Qt does not live through rounds of making and deleting
// its application object in one process, and a process's own tear-down must not run its
// destructor when the platform plug-in and Qt's globals it relies on may already be gone.
// LibExit frees the library's windows, dialogs and connection, not this.
QApplication *g_ownApplication = nullptr;
} // namespace

QString wrongThreadMessage()
{
    return QStringLiteral("As funções da biblioteca devem ser chamadas na thread que iniciou a biblioteca.");
}

void startUp()
{
    if (LibraryState::exists())
        return;
    keepLoadedUntilExit();
    guardLibraryWindowMessages();
    standin::registerServerKind();
    LibraryState::create();
}

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // The platform's own window system (or the user's choice), else off screen: a
        // host without a display (a server, a test run, a dead X server, a platform that
        // does not start) is never aborted.
        g_platform = WindowSystem::platformArgument().toLatin1();
        // Qt looks for its plug-ins (platforms, SQL drivers, styles) beside the program;
        // the library's are beside the library, in its own folder, not the host's.
        const QString ownFolder = runningModuleDirectory();
        if (!ownFolder.isEmpty())
            QCoreApplication::addLibraryPath(ownFolder);
        // Qt would end the host's process where no plug-in of the list loads: the call
        // ends with what is missing instead.
        if (const QString why = WindowSystem::whyNoPlatformPlugin(QString::fromLatin1(g_platform), ownFolder);
            !why.isEmpty())
            throw Error(why);
        g_argc = 1;
        if (!g_platform.isEmpty()) {
            g_argv[1] = g_platformOption;
            g_argv[2] = g_platform.data();
            g_argc = 3;
        }
        // A plug-in's application object leaves the host's process settings alone (on
        // Windows its DPI awareness, which the platform argument passes on to Qt).
        QCoreApplication::setAttribute(Qt::AA_PluginApplication);
        WindowSystem::prepareOffScreenFonts();
        g_ownApplication = new QApplication(g_argc, g_argv);
        keepQtLoadedUntilExit();
        installQtTranslation(*g_ownApplication);
    } else if (g_ownApplication && g_ownApplication->thread() != QThread::currentThread()) {
        // The application object outlives LibExit; its thread stays the host's.
        throw Error(wrongThreadMessage());
    }
    if (!LibraryState::hasDialogs())
        LibraryState::setDialogs(std::make_unique<MessageBoxDialogs>(
            [](QWidget &box) -> std::shared_ptr<void> { return std::make_shared<ModalToHost>(box); }));
    // The library-wide windows need a widget application object; LibExit frees them
    // first, in the order held: the search dialog, then the multi-select one. A host
    // whose own application object has no widgets gets none, rather than a fatal error
    // in its process.
    if (!F_PesquisaGlobal7 && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        LibraryState::hold(F_PesquisaGlobal7, new TF_PesquisaGlobal7);
        LibraryState::hold(F_PesquisaGlobal7Report, new TF_PesquisaGlobal7Report);
    }
}

void checkWindowsCanBeSeen()
{
    if (!g_ownApplication)
        return;
    // A modal window there would hold the host's thread for good, a modeless one would
    // wait unseen: the call ends with the reason instead.
    if (const QString why = WindowSystem::whyNoWindows(); !why.isEmpty())
        throw Error(QStringLiteral("A janela não foi aberta: %1. A biblioteca passou à plataforma \"offscreen\","
                                   " que desenha fora da tela, onde ninguém veria a janela.")
                        .arg(why));
}

void release()
{
    freeExportWindows();
    LibraryState::release();
}

} // namespace agregar::library
