#include "Int128.h"

#include <bit>
#include <limits>

namespace agregar::standin {

namespace {

struct Unsigned128
{
    quint64 high = 0;
    quint64 low = 0;

    bool operator<(const Unsigned128 &other) const { return high != other.high ? high < other.high : low < other.low; }
    int bitWidth() const { return high != 0 ? 64 + std::bit_width(high) : std::bit_width(low); }
};

// |value|, which for the most negative value is 2^127: exact as unsigned.
Unsigned128 magnitudeOf(Int128 value)
{
    const Int128 m = value.high() < 0 ? -value : value;
    return {static_cast<quint64>(m.high()), m.low()};
}

Int128 signedOf(Unsigned128 value, bool negative)
{
    const Int128 v = Int128::fromHalves(static_cast<qint64>(value.high), value.low);
    return negative ? -v : v;
}

struct QuotientAndRest
{
    Unsigned128 quotient;
    Unsigned128 rest;
};

QuotientAndRest divideUnsigned(Unsigned128 n, Unsigned128 d)
{
    if (n.high == 0 && d.high == 0)
        return {{0, n.low / d.low}, {0, n.low % d.low}};
    if (d.high == 0 && d.low >> 32 == 0) {
        // The high half, then two 32-bit steps that each fit 64-bit division: the
        // decimal's divisions by ten take this way.
        const quint64 high = n.high / d.low;
        quint64 current = (n.high % d.low) << 32 | n.low >> 32;
        const quint64 middle = current / d.low;
        current = (current % d.low) << 32 | (n.low & 0xffffffffu);
        return {{high, middle << 32 | current / d.low}, {0, current % d.low}};
    }
    if (n < d)
        return {{}, n};
    // Shift and subtract, from the divisor aligned with the dividend's top bit.
    const int shift = n.bitWidth() - d.bitWidth();
    Unsigned128 divisor = shift >= 64 ? Unsigned128{d.low << (shift - 64), 0}
        : shift == 0                  ? d
                                      : Unsigned128{d.high << shift | d.low >> (64 - shift), d.low << shift};
    Unsigned128 quotient;
    for (int i = shift; i >= 0; --i) {
        quotient.high = quotient.high << 1 | quotient.low >> 63;
        quotient.low <<= 1;
        if (!(n < divisor)) {
            const quint64 borrow = n.low < divisor.low ? 1 : 0;
            n.low -= divisor.low;
            n.high -= divisor.high + borrow;
            quotient.low |= 1;
        }
        divisor.low = divisor.low >> 1 | divisor.high << 63;
        divisor.high >>= 1;
    }
    return {quotient, n};
}

// Whether the value is a sign-extended 64-bit one.
bool fits64(Int128 value)
{
    return value.high() == (static_cast<qint64>(value.low()) < 0 ? -1 : 0);
}

// Whether 64-bit division gives the answer: it overflows only for the smallest value by -1.
bool divides64(Int128 a, Int128 b)
{
    return fits64(a) && fits64(b)
        && !(static_cast<qint64>(a) == std::numeric_limits<qint64>::min() && static_cast<qint64>(b) == -1);
}

} // namespace

Int128 operator/(Int128 a, Int128 b)
{
    if (divides64(a, b))
        return static_cast<qint64>(a) / static_cast<qint64>(b);
    const QuotientAndRest r = divideUnsigned(magnitudeOf(a), magnitudeOf(b));
    return signedOf(r.quotient, (a.high() < 0) != (b.high() < 0));
}

Int128 operator%(Int128 a, Int128 b)
{
    if (divides64(a, b))
        return static_cast<qint64>(a) % static_cast<qint64>(b);
    // The rest takes the dividend's sign, as with truncating division.
    const QuotientAndRest r = divideUnsigned(magnitudeOf(a), magnitudeOf(b));
    return signedOf(r.rest, a.high() < 0);
}

} // namespace agregar::standin
