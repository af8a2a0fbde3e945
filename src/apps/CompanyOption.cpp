/*
 * Turns the text of --company into a company code, or nullopt when the option is absent, and
 * throws UsageError for any text that is not a finite whole number within the qint32 range.
 */
#include "CompanyOption.h"

#include "session/Errors.h"

#include <cmath>
#include <limits>

namespace agregar {

std::optional<double> companyOption(const QCommandLineParser &parser)
{
    const auto name = QStringLiteral("company");
    if (!parser.isSet(name))
        return std::nullopt;
    const QString text = parser.value(name);
    bool ok = false;
    const double code = text.toDouble(&ok);
    // "1e3" passes as 1000, while "1.5" fails because trunc gives 1.
    if (!ok || !std::isfinite(code) || std::trunc(code) != code || code < std::numeric_limits<qint32>::min()
        || code > std::numeric_limits<qint32>::max())
        throw UsageError(QStringLiteral("--company '%1' não é um código de empresa").arg(text));
    return code;
}

} // namespace agregar
