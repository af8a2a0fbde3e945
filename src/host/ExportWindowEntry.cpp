#include "ExportWindowEntry.h"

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
QList<QPointer<TF_ApuracaoAgregarCarnes>> &modelessWindows()
{
    static QList<QPointer<TF_ApuracaoAgregarCarnes>> windows;
    return windows;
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
        window->show();
        modelessWindows().append(window.release());
        return;
    }
    if (clockGuardPasses())
        window->exec();
}

void freeExportWindows()
{
    for (const QPointer<TF_ApuracaoAgregarCarnes> &window : std::as_const(modelessWindows()))
        delete window.data();
    modelessWindows().clear();
}

} // namespace agregar::library
