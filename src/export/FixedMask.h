#pragma once

#include <QString>

namespace agregar {

// Appends value as the host's number masks print it ("000000000000.00", "000.00",
// "000000"): at least minIntegerDigits integer digits with leading zeros, exactly
// `decimals` decimals after a ".", a leading "-" for a negative value, never cut.
//
// The value is rounded half away from zero on its shortest decimal form (the digits the
// host's decimal NUMBER holds), not on the binary expansion: 2.675 gives 2.68.
// A value that rounds to zero carries no sign. Throws ConversionError for NaN or infinity.
void appendFixed(QString &out, double value, int minIntegerDigits, int decimals);

} // namespace agregar
