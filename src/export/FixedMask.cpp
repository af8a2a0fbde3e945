#include "FixedMask.h"

#include "session/Errors.h"

#include <charconv>
#include <cmath>

namespace agregar {

void appendFixed(QString &out, double value, int minIntegerDigits, int decimals)
{
    if (!std::isfinite(value))
        throw ConversionError(QStringLiteral("Invalid floating point value"));

    // The shortest digits that read back as the same double, in plain notation. The
    // widest are the subnormals: "0." and some 325 fraction digits.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    const char *const end = res.ptr;
    const char *point = buf;
    while (point != end && *point != '.')
        ++point;
    const char *const fracBegin = point == end ? end : point + 1;
    const int intLen = static_cast<int>(point - buf);
    const int fracLen = static_cast<int>(end - fracBegin);

    // Kept digits (integer part, then `decimals` fraction digits, zeros beyond the
    // shortest form), with one spare place in front for a carry.
    char digits[400];
    digits[0] = '0';
    int n = 1;
    for (int i = 0; i < intLen; ++i)
        digits[n++] = buf[i];
    for (int i = 0; i < decimals; ++i)
        digits[n++] = i < fracLen ? fracBegin[i] : '0';

    // Half away from zero: the first dropped digit decides, as the shortest form is exact.
    if (decimals < fracLen && fracBegin[decimals] >= '5') {
        int i = n - 1;
        while (digits[i] == '9')
            digits[i--] = '0';
        ++digits[i];
    }

    int first = 0; // skip leading zeros of the integer part, keeping one
    const int intEnd = n - decimals;
    while (first < intEnd - 1 && digits[first] == '0')
        ++first;
    bool zero = true;
    for (int i = first; i < n; ++i) {
        if (digits[i] != '0') {
            zero = false;
            break;
        }
    }

    if (value < 0 && !zero)
        out += u'-';
    for (int pad = minIntegerDigits - (intEnd - first); pad > 0; --pad)
        out += u'0';
    for (int i = first; i < intEnd; ++i)
        out += QChar(char16_t(digits[i]));
    if (decimals > 0) {
        out += u'.';
        for (int i = intEnd; i < n; ++i)
            out += QChar(char16_t(digits[i]));
    }
}

} // namespace agregar
