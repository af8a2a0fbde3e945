#include "FixedMask.h"

#include "session/Errors.h"

#include <charconv>
#include <cmath>

namespace agregar {

namespace {

// The field of the integer count of hundredths (or whatever scale) in ASCII.
void appendScaled(QString &out, bool negative, unsigned long long scaled, int minIntegerDigits, int decimals)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    while (n < decimals + 1)
        digits[n++] = '0';

    char field[64];
    int length = 0;
    if (negative)
        field[length++] = '-';
    for (int pad = minIntegerDigits - (n - decimals); pad > 0; --pad)
        field[length++] = '0';
    for (int i = n - 1; i >= decimals; --i)
        field[length++] = digits[i];
    if (decimals > 0) {
        field[length++] = '.';
        for (int i = decimals - 1; i >= 0; --i)
            field[length++] = digits[i];
    }
    out.append(QLatin1StringView(field, length));
}

// Most amounts have no more decimals than their field: when value is exactly the double
// nearest to some count of hundredths, that count is what the shortest form gives, and
// no digit is dropped. Below 1e11 two such counts never share one double.
bool appendExactFixed(QString &out, double value, int minIntegerDigits, int decimals)
{
    static constexpr double scales[] = {1, 10, 100, 1000};
    if (decimals > 3 || !(std::fabs(value) < 1e11))
        return false;
    const double scale = scales[decimals];
    const double scaled = std::round(value * scale);
    if (scaled / scale != value)
        return false;
    appendScaled(out, scaled < 0, static_cast<unsigned long long>(std::fabs(scaled)), minIntegerDigits, decimals);
    return true;
}

} // namespace

void appendFixed(QString &out, double value, int minIntegerDigits, int decimals)
{
    if (appendExactFixed(out, value, minIntegerDigits, decimals))
        return;

    Q_ASSERT(minIntegerDigits <= 32 && decimals <= 32); // the buffers below are sized for the layouts' masks
    if (!std::isfinite(value))
        throw ConversionError(QStringLiteral("Número inválido"));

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

    // The field is put together in ASCII and appended at once.
    char field[440];
    int length = 0;
    if (value < 0 && !zero)
        field[length++] = '-';
    for (int pad = minIntegerDigits - (intEnd - first); pad > 0; --pad)
        field[length++] = '0';
    for (int i = first; i < intEnd; ++i)
        field[length++] = digits[i];
    if (decimals > 0) {
        field[length++] = '.';
        for (int i = intEnd; i < n; ++i)
            field[length++] = digits[i];
    }
    out.append(QLatin1StringView(field, length));
}

} // namespace agregar
