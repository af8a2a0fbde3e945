/*
 * Implements the NUMBER-like decimal as an Int128 coefficient times a power of ten. Parsing text
 * or reading a double produces a coefficient and exponent; addition lines up the exponents and
 * rounds whenever a result would exceed 38 digits; the conversions back to integer, double and
 * text all start from the canonical form, which has no trailing zeros. The kPow10 table is shared
 * by rounding, digit counting and scaling, so no shift used on it may go past 38.
 */
#include "DecimalNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace agregar::standin {

namespace {

// Builds 10^0 through 10^38 at compile time. 10^38 still fits in a signed 128-bit value, which
// stops just above 1.7 × 10^38.
constexpr std::array<Int128, DecimalNumber::kDigits + 1> powersOfTen()
{
    std::array<Int128, DecimalNumber::kDigits + 1> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}

constexpr std::array<Int128, DecimalNumber::kDigits + 1> kPow10 = powersOfTen();

// Exponents beyond this are far outside any NUMBER; keeping them bounded keeps the
// arithmetic on them safe.
constexpr int kExponentLimit = 100000;

Int128 magnitude(Int128 value)
{
    return value < 0 ? -value : value;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Oracle reads blanks around a number; tabs and line ends are no number.
QStringView trimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

// The decimal digits of a positive value, most significant first; returns their count.
int writeDigits(Int128 value, char *out)
{
    // Digits come out least significant first and are reversed after. For 305 the loop writes
    // "503" and the copy gives "305".
    char reversed[DecimalNumber::kDigits + 2];
    int n = 0;
    do {
        const Int128 tenth = value / 10; // one division for the digit and the rest
        reversed[n++] = static_cast<char>('0' + static_cast<qint64>(value - tenth * 10));
        value = tenth;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

} // namespace

DecimalNumber DecimalNumber::fromInt64(qint64 value)
{
    return {Int128(value), 0};
}

std::optional<DecimalNumber> DecimalNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return DecimalNumber();
    // d.dddddddddddddde±x: fifteen significant digits.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    qint64 coefficient = 0;
    const char *p = buf;
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            coefficient = coefficient * 10 + (*p - '0');
    }
    int exponent = 0;
    // std::from_chars takes a leading minus but not a plus, so a '+' after the 'e' is skipped by
    // hand.
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, res.ptr, exponent);
    // The fourteen digits after the point were read into the coefficient, so the exponent drops by
    // 14. For 0.1 the text is 1.00000000000000e-01: coefficient 100000000000000, exponent -15; the
    // loop below strips the zeros to 1 × 10^-1.
    exponent -= 14;
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    return DecimalNumber(value < 0 ? -Int128(coefficient) : Int128(coefficient), exponent);
}

std::optional<DecimalNumber> DecimalNumber::parse(QStringView text)
{
    const QStringView s = trimBlanks(text);
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';

    Int128 coefficient = 0;
    int kept = 0; // significant digits in the coefficient
    int exponent = 0;
    int digits = 0;
    bool roundUp = false;
    bool dropped = false;
    // A leading zero adds no significant digit, but in the fraction it still moves the point. For
    // "0.05" the integer zero does nothing, the fraction zero sets the exponent to -1, and the 5
    // gives coefficient 5, exponent -2. A digit beyond the 38th still raises the exponent in the
    // integer part, but in the fraction it is simply dropped.
    const auto take = [&](int digit, bool fraction) {
        ++digits;
        if (kept == 0 && digit == 0) { // a leading zero
            if (fraction)
                --exponent;
            return;
        }
        if (kept < kDigits) {
            coefficient = coefficient * 10 + digit;
            ++kept;
            if (fraction)
                --exponent;
            return;
        }
        if (!dropped)
            roundUp = digit >= 5; // the first digit beyond 38 decides
        dropped = true;
        if (!fraction)
            ++exponent;
    };
    for (; i < n && isDigit(s[i]); ++i)
        take(s[i].unicode() - u'0', false);
    if (i < n && s[i] == u'.') {
        for (++i; i < n && isDigit(s[i]); ++i)
            take(s[i].unicode() - u'0', true);
    }
    // Rejects a text with no digit at all, such as "", "+", "." or "e5".
    if (digits == 0)
        return std::nullopt;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            expNegative = s[i++] == u'-';
        int value = 0;
        int expDigits = 0;
        for (; i < n && isDigit(s[i]); ++i, ++expDigits)
            value = std::min(value * 10 + (s[i].unicode() - u'0'), kExponentLimit);
        if (expDigits == 0)
            return std::nullopt;
        exponent += expNegative ? -value : value;
    }
    // Anything left over, such as a tab, a letter or a second point, makes the whole text no
    // number.
    if (i != n)
        return std::nullopt;

    if (kept == 0)
        return DecimalNumber();
    // Rounding up thirty-eight nines gives 10^38, which has 39 digits. It is rewritten as 10^37
    // one place higher, which is the same value.
    if (roundUp && ++coefficient == kPow10[kDigits]) {
        coefficient = kPow10[kDigits - 1];
        ++exponent;
    }
    return DecimalNumber(negative ? -coefficient : coefficient, exponent);
}

int DecimalNumber::digitCount(Int128 coefficient)
{
    const Int128 m = magnitude(coefficient);
    int n = 1;
    // Zero counts as one digit. For 999 the loop stops at n = 3, because 999 < 10^3.
    while (n <= kDigits && m >= kPow10[n])
        ++n;
    return n;
}

DecimalNumber DecimalNumber::roundedTo(int exponent) const
{
    const int shift = exponent - m_exponent;
    // An exponent at or below the current one needs no rounding, so the value comes back
    // unchanged.
    if (shift <= 0 || m_coefficient == 0)
        return *this;
    if (shift > kDigits) // the whole value is below half a unit of that place
        return DecimalNumber(0, exponent);
    const Int128 unit = kPow10[shift];
    Int128 quotient = m_coefficient / unit;
    const Int128 rest = magnitude(m_coefficient % unit);
    // The remainder is at least half the unit exactly when rest >= unit - rest, so halves go away
    // from zero. For -125 with shift 1: quotient -12, rest 5, and 5 >= 10 - 5 gives -13.
    if (rest >= unit - rest)
        quotient += m_coefficient < 0 ? -1 : 1;
    return DecimalNumber(quotient, exponent);
}

DecimalNumber DecimalNumber::operator+(const DecimalNumber &other) const
{
    DecimalNumber a = *this;
    DecimalNumber b = other;
    if (a.m_coefficient == 0)
        return b;
    if (b.m_coefficient == 0)
        return a;
    if (a.m_exponent < b.m_exponent)
        std::swap(a, b); // a has the coarser last place
    // Bring a down to b's last place where 38 digits allow it; else round b up to the
    // finest place a can reach.
    const int shift = a.m_exponent - b.m_exponent;
    // Room is how many places a's coefficient can grow before it reaches 38 digits. For a = 5 ×
    // 10^3 and b = 1: shift 3, room 37, a becomes 5000 × 10^0, and the sum is 5001.
    const int room = kDigits - digitCount(a.m_coefficient);
    if (shift <= room) {
        a = DecimalNumber(a.m_coefficient * kPow10[shift], b.m_exponent);
    } else {
        a = DecimalNumber(a.m_coefficient * kPow10[room], a.m_exponent - room);
        b = b.roundedTo(a.m_exponent);
    }
    Int128 sum = 0;
    // When the aligned coefficients overflow Int128, both operands are rounded one place coarser
    // and added again.
    if (Int128::addOverflows(a.m_coefficient, b.m_coefficient, sum)) {
        a = a.roundedTo(a.m_exponent + 1);
        b = b.roundedTo(a.m_exponent);
        sum = a.m_coefficient + b.m_coefficient;
    }
    const DecimalNumber result(sum, a.m_exponent);
    // Two 38-digit coefficients can sum to 39 digits; one more place of rounding brings the result
    // back within range.
    return magnitude(sum) >= kPow10[kDigits] ? result.roundedTo(a.m_exponent + 1) : result;
}

DecimalNumber DecimalNumber::operator-() const
{
    return DecimalNumber(-m_coefficient, m_exponent);
}

bool DecimalNumber::isAbove(qint64 limit) const
{
    // The sign of value - limit decides, so the comparison stays exact at full precision.
    return (*this + -fromInt64(limit)).m_coefficient > 0;
}

DecimalNumber DecimalNumber::canonical() const
{
    if (m_coefficient == 0)
        return DecimalNumber();
    DecimalNumber c = *this;
    while (c.m_coefficient % 10 == 0) {
        c.m_coefficient /= 10;
        ++c.m_exponent;
    }
    return c;
}

std::optional<qint64> DecimalNumber::toInt64() const
{
    const DecimalNumber c = canonical();
    // qint64 holds at most 19 digits, so anything longer fails here. A 19-digit value is still
    // checked against the range below.
    if (c.m_exponent < 0 || digitCount(c.m_coefficient) + c.m_exponent > 19)
        return std::nullopt;
    const Int128 value = c.m_coefficient * kPow10[c.m_exponent];
    if (value < std::numeric_limits<qint64>::min() || value > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return static_cast<qint64>(value);
}

double DecimalNumber::toDouble() const
{
    const DecimalNumber c = canonical();
    // Both factors exact as doubles: one multiplication or division rounds correctly.
    constexpr Int128 exactLimit = qint64(1) << 53;
    // Doubles hold integers below 2^53 exactly, and powers of ten only up to 10^22.
    if (magnitude(c.m_coefficient) < exactLimit && c.m_exponent >= -22 && c.m_exponent <= 22) {
        const double coefficient = static_cast<double>(static_cast<qint64>(c.m_coefficient));
        const double scale = std::pow(10.0, std::abs(c.m_exponent));
        return c.m_exponent < 0 ? coefficient / scale : coefficient * scale;
    }
    // Outside that fast path the digits are written as "digitsEexp", and from_chars does the
    // correctly rounded conversion.
    char buf[64];
    char *p = buf;
    if (c.m_coefficient < 0)
        *p++ = '-';
    p += writeDigits(magnitude(c.m_coefficient), p);
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, c.m_exponent).ptr;
    double value = 0;
    // A result out of range becomes a signed infinity for a large exponent, or a signed zero for a
    // tiny one.
    if (std::from_chars(buf, p, value).ec == std::errc::result_out_of_range) {
        const double sign = c.m_coefficient < 0 ? -1.0 : 1.0;
        return c.m_exponent > 0 ? sign * HUGE_VAL : sign * 0.0;
    }
    return value;
}

QString DecimalNumber::toText() const
{
    const DecimalNumber c = canonical();
    char digits[kDigits + 2];
    const int n = writeDigits(magnitude(c.m_coefficient), digits);
    QString text;
    if (c.m_coefficient < 0)
        text += u'-';
    const QLatin1String all(digits, n);
    if (c.m_exponent >= 0) {
        text += all;
        // Coefficient 1 with exponent 2 gives "100".
        text += QString(c.m_exponent, u'0');
    } else if (-c.m_exponent < n) {
        // Coefficient -125 with exponent -1 gives "-12.5".
        text += all.left(n + c.m_exponent);
        text += u'.';
        text += all.mid(n + c.m_exponent);
    } else {
        // Coefficient 5 with exponent -2 (n = 1) gives "0.0" followed by "5", that is "0.05".
        text += QStringLiteral("0.");
        text += QString(-c.m_exponent - n, u'0');
        text += all;
    }
    return text;
}

int DecimalNumber::integerDigits() const
{
    const DecimalNumber c = canonical();
    if (c.m_coefficient == 0)
        return 0;
    // 125 × 10^-1 gives 3 - 1 = 2 digits. 5 × 10^-2 gives -1, which is clamped to 0.
    return std::max(digitCount(c.m_coefficient) + c.m_exponent, 0);
}

} // namespace agregar::standin
