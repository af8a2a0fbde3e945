#include "NumberText.h"

namespace agregar {

namespace {

// Qt's fixed notation with "." and the sign of a value that rounds to zero dropped.
QString plainFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1)
        text.remove(0, 1);
    return text;
}

} // namespace

double numberTextValue(const QString &text, const QString &controlName, QChar decimalSeparator)
{
    if (text == controlName)
        return 0;
    QString number = QStringLiteral("0");
    bool separator = false;
    for (const QChar c : text) {
        if (c == decimalSeparator && !separator) {
            number.append(c);
            separator = true;
        } else if (c >= u'0' && c <= u'9') {
            number.append(c);
        }
    }
    // Only digits and one separator are left, so the conversion cannot fail; a number too
    // large for a double reads as infinity.
    QString plain = number;
    plain.replace(decimalSeparator, u'.');
    const double value = plain.toDouble();
    return number != u"0" && text.startsWith(u'-') ? -value : value;
}

QString fixedNumberText(double value, int decimals, QChar decimalSeparator)
{
    return plainFixed(value, decimals).replace(u'.', decimalSeparator);
}

QString groupedNumberText(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    QString text = plainFixed(value, decimals);
    const int point = text.indexOf(u'.');
    const int integerEnd = point < 0 ? text.size() : point;
    if (point >= 0)
        text[point] = decimalSeparator;
    const int firstDigit = text.startsWith(u'-') ? 1 : 0;
    for (int at = integerEnd - 3; at > firstDigit; at -= 3)
        text.insert(at, thousandSeparator);
    return text;
}

} // namespace agregar
