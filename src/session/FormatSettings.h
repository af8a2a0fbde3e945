#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace agregar {

// The library's own copy of the number and date formats: the system's decimal and
// thousands separators and the library's short date format, day/month/year. The host's
// settings are never touched. The date format is in Qt's notation ("dd/MM/yyyy": "mm"
// would be minutes).
class FormatSettings
{
public:
    static FormatSettings &library();

    // The library's short date format.
    static QString defaultShortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }

    QChar decimalSeparator() const { return m_decimalSeparator; }
    QChar thousandSeparator() const { return m_thousandSeparator; }
    QString shortDateFormat() const { return m_shortDateFormat; }

    void setDecimalSeparator(QChar c) { m_decimalSeparator = c; }
    void setThousandSeparator(QChar c) { m_thousandSeparator = c; }
    void setShortDateFormat(const QString &format) { m_shortDateFormat = format; }
    // The separators of locale (a test's pt_BR or en_US, or the system's).
    void setSeparatorsFrom(const QLocale &locale);

    // Decimal text with this decimal separator and no thousands separator;
    // ConversionError when it is not a number ("1,500" is not 1500 when "." is the
    // decimal separator).
    double toDouble(const QString &text) const;
    // Shortest decimal form of value with this decimal separator ("12,5", "3", "-0,25").
    QString fromDouble(double value) const;

    // Dates in the short date format; a date-time adds " HH:mm:ss" unless it is midnight.
    QString fromDate(const QDate &date) const;
    QString fromDateTime(const QDateTime &dateTime) const;
    // Text in the short date format; ConversionError when it is not a date.
    QDate toDate(const QString &text) const;

    // Back to the system's separators and the library's date format.
    void reset();

private:
    FormatSettings();

    QChar m_decimalSeparator;
    QChar m_thousandSeparator;
    QString m_shortDateFormat;
};

} // namespace agregar
