#include "FormatSettings.h"

#include "Errors.h"

#include <QLocale>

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
    const QLocale system = QLocale::system();
    m_decimalSeparator = system.decimalPoint().isEmpty() ? QChar(u'.') : system.decimalPoint().at(0);
    m_thousandSeparator = system.groupSeparator().isEmpty() ? QChar(u',') : system.groupSeparator().at(0);
    m_shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

double FormatSettings::toDouble(const QString &text) const
{
    QString trimmed = text.trimmed();
    if (m_decimalSeparator != u'.') {
        if (trimmed.contains(u'.'))
            throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        trimmed.replace(m_decimalSeparator, u'.');
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QString FormatSettings::fromDouble(double value) const
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e'))
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (m_decimalSeparator != u'.')
        text.replace(u'.', m_decimalSeparator);
    return text;
}

} // namespace agregar
