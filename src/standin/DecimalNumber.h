#pragma once

#include "Int128.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace agregar::standin {

// A number as Oracle's NUMBER holds it: a decimal of up to 38 significant digits, so
// sums of amounts and long digit strings stay exact where a double would not. The value
// is coefficient × 10^exponent; results that need more than 38 digits are rounded half
// away from zero, as Oracle rounds.
class DecimalNumber
{
public:
    static constexpr int kDigits = 38;

    DecimalNumber() = default; // zero

    static DecimalNumber fromInt64(qint64 value);
    // The decimal that a double read from a NUMBER column stands for: its first 15
    // significant digits, as OracleNumber shows it. nullopt for NaN and infinity.
    static std::optional<DecimalNumber> fromDouble(double value);
    // TO_NUMBER's syntax: optional blanks around an optional sign, digits with an optional
    // point, an optional exponent. Every digit counts up to 38 significant ones. nullopt
    // when the text is no number.
    static std::optional<DecimalNumber> parse(QStringView text);

    DecimalNumber operator+(const DecimalNumber &other) const;
    DecimalNumber operator-() const;

    bool isNegative() const { return m_coefficient < 0; }
    // Whether the value is greater than limit.
    bool isAbove(qint64 limit) const;
    // The value as a 64-bit integer when it is whole and fits.
    std::optional<qint64> toInt64() const;
    // The double nearest to the value (an infinity beyond the double's range).
    double toDouble() const;
    // Plain decimal text, no exponent, no needless zeros: "-12.5", "0.05", "100".
    QString toText() const;
    // How many digits the value has before the point; 0 when it is below 1 in magnitude.
    int integerDigits() const;
    // The value rounded half away from zero to scale decimal places (a negative scale
    // rounds to tens, hundreds, ...), as a NUMBER column of that scale stores it.
    DecimalNumber roundedToScale(int scale) const { return roundedTo(-scale); }
    bool operator==(const DecimalNumber &other) const
    {
        const DecimalNumber a = canonical();
        const DecimalNumber b = other.canonical();
        return a.m_coefficient == b.m_coefficient && a.m_exponent == b.m_exponent;
    }

private:
    DecimalNumber(Int128 coefficient, int exponent) : m_coefficient(coefficient), m_exponent(exponent) {}
    // The same value without trailing zeros in the coefficient (zero has exponent 0).
    DecimalNumber canonical() const;
    // The value rounded half away from zero to a multiple of 10^exponent, for an exponent
    // at or above the current one.
    DecimalNumber roundedTo(int exponent) const;
    static int digitCount(Int128 coefficient);

    Int128 m_coefficient = 0;
    int m_exponent = 0;
};

} // namespace agregar::standin
