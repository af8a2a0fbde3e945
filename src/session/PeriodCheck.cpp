/*
 * Checks a period's two dates, giving the refusal message for a missing date first, then for a
 * reversed period, or nothing.
 */
#include "PeriodCheck.h"

namespace agregar {

std::optional<QString> periodRefusal(const QDate &dataInicial, const QDate &dataFinal)
{
    if (!dataFinal.isValid() || !dataInicial.isValid())
        return QStringLiteral("Periodo não preenchido corretamente!");
    // Equal dates pass, so a one-day period is allowed.
    if (dataInicial > dataFinal)
        return QStringLiteral("Data final não pode ser menor que a data inicial!");
    return std::nullopt;
}

} // namespace agregar
