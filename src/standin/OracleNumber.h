#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>

namespace agregar::standin {

// Oracle's conversions between NUMBER and text, over the values SQLite holds: whole
// numbers as 64-bit integers, the rest as doubles.
class OracleNumber
{
public:
    using Value = std::variant<qint64, double>;

    // TO_NUMBER of a text (DecimalNumber::parse's syntax) as SQLite can hold it: whole
    // values that fit come back as integers, the rest as the nearest double. nullopt when
    // the text is no number (Oracle's ORA-01722).
    static std::optional<Value> parse(QStringView text);

    // A double as an integer when it is one (and fits), so 12.0 and 12 look alike.
    static Value normalize(double value);

    // TO_CHAR of a number without a format: up to 15 significant digits, no exponent,
    // no trailing zeros, no leading zero before the point (2.5, .5, -.5, 100).
    static QString toText(qint64 value);
    static QString toText(double value);

    // TO_CHAR with a digit mask of 0 and 9 and at most one point: one leading position
    // for the sign (blank or "-"), leading zeros where the mask has 0 from the first 0
    // on, "#" in every position when the number has more integer digits than the mask.
    // nullopt when the mask is not such a mask (ORA-01481).
    static std::optional<QString> toText(double value, QStringView mask);

private:
    // A non-negative value as plain decimal text with up to 15 significant digits.
    static QString plainDigits(double value);
    // Splits plain decimal text, rounded half up to decimals places, into its integer
    // digits (empty for zero) and exactly decimals fraction digits.
    static void roundHalfUp(const QString &plain, qsizetype decimals, QString &intDigits, QString &fracDigits);
};

} // namespace agregar::standin
