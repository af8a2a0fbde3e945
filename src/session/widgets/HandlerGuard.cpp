#include "HandlerGuard.h"

#include <QtGlobal>

namespace agregar {

void reportHandlerError(const QString &message) noexcept
{
    try {
        Dialogs::error(message.isEmpty() ? QStringLiteral("Erro desconhecido") : message);
    } catch (...) {
        // No box could be shown (no backend): the message must still reach someone.
        qWarning("%s", qUtf8Printable(message));
    }
}

} // namespace agregar
