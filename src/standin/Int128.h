#pragma once

#include <QtGlobal>
#include <compare>

namespace agregar::standin {

// A signed 128-bit integer in two's complement, for the decimal's 38-digit coefficients.
// Our own type rather than the compiler's 128-bit integer, which 32-bit targets lack,
// so every platform runs the same arithmetic. Like the built-in integers: +, - and *
// wrap around modulo 2^128 (the decimal checks its own bounds), / and % truncate
// toward zero.
class Int128
{
public:
    constexpr Int128() = default;
    constexpr Int128(qint64 value) : m_high(value < 0 ? -1 : 0), m_low(static_cast<quint64>(value)) {}

    static constexpr Int128 fromHalves(qint64 high, quint64 low)
    {
        Int128 v;
        v.m_high = high;
        v.m_low = low;
        return v;
    }
    constexpr qint64 high() const { return m_high; }
    constexpr quint64 low() const { return m_low; }

    // The low 64 bits, as a cast of a built-in integer keeps them.
    explicit constexpr operator qint64() const { return static_cast<qint64>(m_low); }

    // The members' order makes the memberwise comparison the signed one.
    constexpr bool operator==(const Int128 &) const = default;
    constexpr std::strong_ordering operator<=>(const Int128 &) const = default;

    friend constexpr Int128 operator+(Int128 a, Int128 b)
    {
        const quint64 low = a.m_low + b.m_low;
        const quint64 carry = low < a.m_low ? 1 : 0;
        return fromUnsigned(static_cast<quint64>(a.m_high) + static_cast<quint64>(b.m_high) + carry, low);
    }
    friend constexpr Int128 operator-(Int128 a, Int128 b)
    {
        const quint64 borrow = a.m_low < b.m_low ? 1 : 0;
        return fromUnsigned(static_cast<quint64>(a.m_high) - static_cast<quint64>(b.m_high) - borrow,
                            a.m_low - b.m_low);
    }
    constexpr Int128 operator-() const { return Int128() - *this; }
    friend constexpr Int128 operator*(Int128 a, Int128 b)
    {
        // The low halves' full product, plus the cross products that reach the high half.
        const quint64 aLow = a.m_low & kLow32, aHigh = a.m_low >> 32;
        const quint64 bLow = b.m_low & kLow32, bHigh = b.m_low >> 32;
        const quint64 lowLow = aLow * bLow;
        const quint64 middle1 = aHigh * bLow + (lowLow >> 32);
        const quint64 middle2 = aLow * bHigh + (middle1 & kLow32);
        const quint64 low = (middle2 << 32) | (lowLow & kLow32);
        const quint64 carry = aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32);
        return fromUnsigned(carry + a.m_low * static_cast<quint64>(b.m_high) + static_cast<quint64>(a.m_high) * b.m_low,
                            low);
    }
    // Division by zero is undefined, as for the built-in integers.
    friend Int128 operator/(Int128 a, Int128 b);
    friend Int128 operator%(Int128 a, Int128 b);

    constexpr Int128 &operator+=(Int128 other) { return *this = *this + other; }
    Int128 &operator/=(Int128 other) { return *this = *this / other; }
    constexpr Int128 &operator++() { return *this += 1; }

    // Whether a + b lies outside the type's range; sum gets the wrapped value either way
    // (as with GCC's __builtin_add_overflow).
    static constexpr bool addOverflows(Int128 a, Int128 b, Int128 &sum)
    {
        sum = a + b;
        // Only operands of one sign can overflow, and then the sum's sign differs.
        return (a.m_high < 0) == (b.m_high < 0) && (sum.m_high < 0) != (a.m_high < 0);
    }

private:
    static constexpr quint64 kLow32 = 0xffffffffu;

    static constexpr Int128 fromUnsigned(quint64 high, quint64 low)
    {
        return fromHalves(static_cast<qint64>(high), low);
    }

    qint64 m_high = 0;
    quint64 m_low = 0;
};

} // namespace agregar::standin
