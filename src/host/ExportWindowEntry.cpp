#include "ExportWindowEntry.h"

#include "export/widgets/TF_ApuracaoAgregarCarnes.h"
#include "session/Clock.h"
#include "session/Dialogs.h"
#include "session/Rotinas7.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace agregar::library {

namespace {
// Three hours (0.125 day), compared in whole seconds: the server's clock has no finer
// grain, so exactly three hours apart passes.
constexpr qint64 kToleranceMs = 3 * 3600 * 1000;

QList<QPointer<TF_ApuracaoAgregarCarnes>> &modelessWindows()
{
    static QList<QPointer<TF_ApuracaoAgregarCarnes>> windows;
    return windows;
}
} // namespace

bool clocksAgree()
{
    const QDateTime server = fromDayCount(DataHoraServidor());
    QDateTime local = Clock::now();
    local = local.addMSecs(-local.time().msec());
    if (qAbs(server.msecsTo(local)) > kToleranceMs) {
        Dialogs::warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return false;
    }
    return true;
}

void openExportWindow(bool modal)
{
    auto window = std::make_unique<TF_ApuracaoAgregarCarnes>();
    F_ApuracaoAgregarCarnes = window.get();
    if (!modal) {
        window->show();
        modelessWindows().append(window.release());
        return;
    }
    if (clocksAgree())
        window->exec();
}

void freeExportWindows()
{
    for (const QPointer<TF_ApuracaoAgregarCarnes> &window : std::as_const(modelessWindows()))
        delete window.data();
    modelessWindows().clear();
}

} // namespace agregar::library
