/*
 * Keeps one process-wide set of separators and a date format, filled from the system locale on
 * first use, and converts numbers and dates through it. Number text is rewritten into the C
 * locale's notation before parsing, and formatted text has its "." swapped for the decimal
 * separator.
 */
#include "FormatSettings.h"

#include "Errors.h"

namespace agregar {

FormatSettings &FormatSettings::library()
{
    static FormatSettings settings;
    return settings;
}

FormatSettings::FormatSettings()
{
    reset();
}

void FormatSettings::reset()
{
    setSeparatorsFrom(QLocale::system());
    m_shortDateFormat = defaultShortDateFormat();
}

void FormatSettings::setSeparatorsFrom(const QLocale &locale)
{
    // A locale with no decimal or group string falls back to "." or ","; only the first character
    // is kept.
    m_decimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    m_thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0);
}

double FormatSettings::toDouble(const QString &text) const
{
    QString trimmed = text.trimmed();
    if (m_decimalSeparator != u'.') {
        // With "," as the separator, "1.500" is refused rather than read as 1.5, and "12,5"
        // becomes "12.5".
        if (trimmed.contains(u'.'))
            throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(text));
        trimmed.replace(m_decimalSeparator, u'.');
    }
    // The C locale takes "," as a group separator unless told not to.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(text));
    return value;
}

QString FormatSettings::fromDouble(double value) const
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 1e20 is "1e+20"; the fixed form writes all its digits instead.
    if (text.contains(u'e'))
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (m_decimalSeparator != u'.')
        text.replace(u'.', m_decimalSeparator);
    return text;
}

QString FormatSettings::fromDate(const QDate &date) const
{
    return date.toString(m_shortDateFormat);
}

QString FormatSettings::fromDateTime(const QDateTime &dateTime) const
{
    // Midnight is shown as the date alone.
    if (dateTime.time() == QTime(0, 0))
        return fromDate(dateTime.date());
    return dateTime.toString(m_shortDateFormat + QStringLiteral(" HH:mm:ss"));
}

QDate FormatSettings::toDate(const QString &text) const
{
    const QDate date = QDate::fromString(text.trimmed(), m_shortDateFormat);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

} // namespace agregar
