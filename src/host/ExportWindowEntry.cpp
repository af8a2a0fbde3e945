#include "ExportWindowEntry.h"

#include "ModalToHost.h"
#include "export/widgets/TF_ApuracaoAgregarCarnes.h"
#include "session/Clock.h"
#include "session/ClockAgreement.h"
#include "session/Dialogs.h"
#include "session/Rotinas7.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace agregar::library {

namespace {
// Held as Qt objects: a window on its way out is one no longer.
QList<QPointer<QObject>> &modelessWindows()
{
    static QList<QPointer<QObject>> windows;
    return windows;
}

// A modeless window freed (closed, or at LibExit) leaves the list; the library-wide
// reference, when it was that window, passes to the newest one still open.
void forgetFreedWindow(const QObject *freed)
{
    QList<QPointer<QObject>> &windows = modelessWindows();
    windows.removeIf([freed](const QPointer<QObject> &window) { return window.isNull() || window.data() == freed; });
    if (!F_ApuracaoAgregarCarnes && !windows.isEmpty())
        F_ApuracaoAgregarCarnes = static_cast<TF_ApuracaoAgregarCarnes *>(windows.constLast().data());
}

// The modal window's guard: false, after the warning, when the clocks are too far apart.
bool clockGuardPasses()
{
    const QDateTime server = fromDayCount(DataHoraServidor()); // before the workstation's
    if (!clocksAgree(server, Clock::now())) {
        Dialogs::warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return false;
    }
    return true;
}
} // namespace

void openExportWindow(bool modal)
{
    auto window = std::make_unique<TF_ApuracaoAgregarCarnes>();
    F_ApuracaoAgregarCarnes = window.get();
    if (!modal) {
        // Closed, it is freed: a working day of opening it piles up no hidden windows.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window.get(), &QObject::destroyed, [](QObject *freed) { forgetFreedWindow(freed); });
        window->show();
        modelessWindows().append(window.release());
        return;
    }
    if (clockGuardPasses()) {
        const ModalToHost modality(*window);
        window->exec();
    }
    window.reset();
    forgetFreedWindow(nullptr);
}

void freeExportWindows()
{
    const QList<QPointer<QObject>> windows = modelessWindows();
    modelessWindows().clear();
    for (const QPointer<QObject> &window : windows)
        delete window.data();
}

} // namespace agregar::library
