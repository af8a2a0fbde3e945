#pragma once

#include <QCommandLineParser>

#include <optional>

namespace agregar {

// The value of --company: a company code, a whole number in the range of the host's
// codes; nullopt when the option is not given. Throws UsageError for anything else
// ("1.5", "um", "nan", "1e10"), the same in every program and command.
std::optional<double> companyOption(const QCommandLineParser &parser);

} // namespace agregar
