#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace agregar {

// The check every window makes of a period before it reads anything: both dates given
// (an invalid date is none), the start not after the end. The message to show when the
// period is refused, byte for byte; none when it passes.
std::optional<QString> periodRefusal(const QDate &dataInicial, const QDate &dataFinal);

} // namespace agregar
