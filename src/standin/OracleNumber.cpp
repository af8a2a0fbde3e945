#include "OracleNumber.h"

#include "DecimalNumber.h"

#include <cmath>

namespace agregar::standin {

OracleNumber::Value OracleNumber::normalize(double value)
{
    // 2^53: every double below it that is whole is exactly an integer.
    constexpr double exactLimit = 9007199254740992.0;
    double whole = 0;
    if (std::isfinite(value) && std::modf(value, &whole) == 0.0 && std::fabs(whole) <= exactLimit)
        return static_cast<qint64>(whole);
    return value;
}

std::optional<OracleNumber::Value> OracleNumber::parse(QStringView text)
{
    const auto number = DecimalNumber::parse(text);
    if (!number)
        return std::nullopt;
    if (const auto whole = number->toInt64())
        return Value(*whole);
    const double value = number->toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return normalize(value);
}

QString OracleNumber::toText(qint64 value)
{
    return QString::number(value);
}

QString OracleNumber::toText(double value)
{
    // Oracle prints its infinities as "~" and "-~"; NUMBER has no NaN.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("~") : QStringLiteral("-~");
    const QString digits = plainDigits(std::fabs(value));
    return value < 0 && digits != u"0" ? u'-' + digits : digits;
}

std::optional<QString> OracleNumber::toText(double value, QStringView mask)
{
    const qsizetype point = mask.indexOf(u'.');
    if (mask.isEmpty() || (point >= 0 && mask.indexOf(u'.', point + 1) >= 0))
        return std::nullopt;
    for (QChar c : mask) {
        if (c != u'0' && c != u'9' && c != u'.')
            return std::nullopt;
    }
    const QStringView intMask = point >= 0 ? mask.left(point) : mask;
    const qsizetype fracDigits = point >= 0 ? mask.size() - point - 1 : 0;
    const qsizetype width = mask.size() + 1;
    if (!std::isfinite(value))
        return QString(width, u'#');

    QString intDigits;
    QString fracText;
    roundHalfUp(plainDigits(std::fabs(value)), fracDigits, intDigits, fracText);
    if (intDigits.size() > intMask.size())
        return QString(width, u'#');
    const bool isZero = intDigits.isEmpty() && fracText.count(u'0') == fracText.size();
    const bool negative = value < 0 && !isZero;

    // Integer positions: digits right-aligned; leading positions are zeros from the
    // mask's first 0 on, blanks before it. A zero integer part with no decimals still
    // shows one 0.
    const qsizetype intLen = intMask.size();
    const qsizetype firstZero = [&] {
        const qsizetype z = intMask.indexOf(u'0');
        return z < 0 ? intLen : z;
    }();
    QString intPart(intLen, u' ');
    const qsizetype digitsFrom = intLen - intDigits.size();
    for (qsizetype i = 0; i < intLen; ++i) {
        if (i >= digitsFrom)
            intPart[i] = intDigits[i - digitsFrom];
        else if (i >= firstZero)
            intPart[i] = u'0';
    }
    if (intDigits.isEmpty() && fracDigits == 0 && intLen > 0 && intPart[intLen - 1] == u' ')
        intPart[intLen - 1] = u'0';

    QString body = intPart;
    if (point >= 0)
        body += u'.' + fracText;
    // The sign stands just before the first shown character.
    qsizetype firstShown = 0;
    while (firstShown < body.size() && body[firstShown] == u' ')
        ++firstShown;
    return body.left(firstShown) + (negative ? u'-' : u' ') + body.mid(firstShown);
}

QString OracleNumber::plainDigits(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits: every decimal of up to 15 digits comes back as it was
    // written, and sums of such values lose their binary noise, as with Oracle's NUMBER.
    const QString sci = QString::number(value, 'e', 14); // d.dddddddddddddde±x
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.left(e);
    digits.remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    const int pointAt = sci.mid(e + 1).toInt() + 1; // digits before the point
    if (pointAt <= 0)
        return u'.' + QString(-pointAt, u'0') + digits;
    if (pointAt >= digits.size())
        return digits + QString(pointAt - digits.size(), u'0');
    return digits.left(pointAt) + u'.' + digits.mid(pointAt);
}

void OracleNumber::roundHalfUp(const QString &plain, qsizetype decimals, QString &intDigits, QString &fracDigits)
{
    const qsizetype point = plain.indexOf(u'.');
    intDigits = point >= 0 ? plain.left(point) : plain;
    QString frac = point >= 0 ? plain.mid(point + 1) : QString();
    if (intDigits == u"0")
        intDigits.clear();
    const bool up = frac.size() > decimals && frac[decimals] >= u'5';
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    if (up) {
        // Add one unit in the last kept place, carrying leftwards.
        QString all = intDigits + frac;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
        intDigits = all.left(all.size() - decimals);
        frac = all.right(decimals);
    }
    fracDigits = frac;
}

} // namespace agregar::standin
