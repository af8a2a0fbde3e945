#pragma once

#include <QChar>
#include <QString>

namespace agregar {

// The library's own copy of the number and date formats: the system's decimal and
// thousands separators and a short date format that start-up sets to "dd/mm/yyyy".
// The host's settings are never touched.
class FormatSettings
{
public:
    static FormatSettings &library();

    QChar decimalSeparator() const { return m_decimalSeparator; }
    QChar thousandSeparator() const { return m_thousandSeparator; }
    QString shortDateFormat() const { return m_shortDateFormat; }

    void setDecimalSeparator(QChar c) { m_decimalSeparator = c; }
    void setThousandSeparator(QChar c) { m_thousandSeparator = c; }
    void setShortDateFormat(const QString &format) { m_shortDateFormat = format; }

    // Decimal text in these settings (no thousands separator); ConversionError when it
    // is not a number.
    double toDouble(const QString &text) const;
    // Shortest decimal form of value with this decimal separator ("12,5", "3", "-0,25").
    QString fromDouble(double value) const;

    // Back to the system's separators and the library's date format.
    void reset();

private:
    FormatSettings();

    QChar m_decimalSeparator;
    QChar m_thousandSeparator;
    QString m_shortDateFormat;
};

} // namespace agregar
