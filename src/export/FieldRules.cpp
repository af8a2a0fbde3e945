/*
 * Writes column values from query rows into fixed-width record text, appending to one output
 * string. columnText and columnFloat turn a value into text or a double by its type. The append
 * functions then pad or cut it, turn control characters into spaces, and write dates as yyyymmdd
 * digits. A value that cannot be read throws ConversionError. The padding functions return true
 * when cutting dropped non-blank characters.
 */
#include "FieldRules.h"

#include "FixedMask.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "session/Rotinas7.h"
#include "session/TrimmedText.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace agregar::fields {

namespace {

constexpr int kInscricaoWidth = 14;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Expects 0 to 99: a year is split into century and rest, so 2024 gives "20" then "24", and year 5
// gives "0005".
void appendDigits2(QString &out, int value)
{
    out += QChar(char16_t(u'0' + value / 10));
    out += QChar(char16_t(u'0' + value % 10));
}

void appendDate(QString &out, const QDate &date)
{
    const int year = date.year();
    // The 1 to 9999 range keeps the year at exactly four digits.
    if (!date.isValid() || year < 1 || year > 9999)
        throw ConversionError(QStringLiteral("Data inválida"));
    appendDigits2(out, year / 100);
    appendDigits2(out, year % 100);
    appendDigits2(out, date.month());
    appendDigits2(out, date.day());
}

// The stand-in's "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"; copied without building a QDate.
bool appendIsoDateText(QString &out, QStringView text)
{
    // Accepts exactly ten characters, or more with a space at index 10; any time part is ignored,
    // so "2024-03-05 10:00:00" gives "20240305". The day is checked only against 1 to 31.
    if (text.size() != 10 && !(text.size() > 10 && text[10] == u' '))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text[i]))
            return false;
    }
    if (text[4] != u'-' || text[7] != u'-')
        return false;
    const int month = (text[5].unicode() - u'0') * 10 + (text[6].unicode() - u'0');
    const int day = (text[8].unicode() - u'0') * 10 + (text[9].unicode() - u'0');
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    out += text.left(4);
    out += text.mid(5, 2);
    out += text.mid(8, 2);
    return true;
}

// Control means below space (0x00 to 0x1F) or DEL (0x7F).
bool isControl(QChar c)
{
    return c.unicode() < u' ' || c.unicode() == 0x7f;
}

// Appends text with its control characters as spaces.
void appendRecordText(QString &out, QStringView text)
{
    // Only the characters just appended are scanned; what out held before is left as it was.
    const qsizetype start = out.size();
    out += text;
    QChar *const end = out.data() + out.size();
    for (QChar *c = out.data() + start; c != end; ++c) {
        if (isControl(*c))
            *c = u' ';
    }
}

// Appends text filled to width with fill on the left (zeros) or the right (spaces),
// control characters as spaces; a longer text is cut to its first width characters when
// cut is set. True when what falls off holds more than blanks (trailing blanks of a
// fixed-length column are no lost value).
bool appendPadded(QString &out, QStringView text, int width, bool cut, QChar fill, bool fillLeft)
{
    // Example: "123" at width 6 gives "000123" with zero fill on the left, or "123   " with space
    // fill on the right.
    const qsizetype pad = width - text.size();
    if (pad > 0) {
        if (fillLeft)
            out.resize(out.size() + pad, fill);
        appendRecordText(out, text);
        if (!fillLeft)
            out.resize(out.size() + pad, fill);
        return false;
    }
    // Without cut, a longer text is written whole and widens the record; nothing counts as lost.
    if (!cut) {
        appendRecordText(out, text);
        return false;
    }
    appendRecordText(out, text.left(width));
    // Example at width 3: "AB  " gives "AB " and false, while "ABCD" gives "ABC" and true.
    for (const QChar c : text.mid(width)) {
        if (c != u' ' && !isControl(c))
            return true;
    }
    return false;
}

} // namespace

// Null gives empty text. Integers are written exactly. Floating-point numbers and dates go through
// the library's FormatSettings.
QString columnText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return FormatSettings::library().fromDouble(value.toDouble());
    case QMetaType::QDate:
        return FormatSettings::library().fromDate(value.toDate());
    case QMetaType::QDateTime:
        return FormatSettings::library().fromDateTime(value.toDateTime());
    default:
        return value.toString();
    }
}

// Null counts as 0. Text is parsed with the library's settings, and dates become day counts. Any
// other type that QVariant cannot convert to double throws.
double columnFloat(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return FormatSettings::library().toDouble(value.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return toDayCount(value.toDateTime());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Número inválido"));
        return d;
    }
    }
}

QString recordText(const QVariant &value)
{
    QString text = columnText(value);
    // When no control character is found, the text is returned without being changed.
    const auto first = std::find_if(text.cbegin(), text.cend(), isControl);
    if (first == text.cend())
        return text;
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        if (isControl(text[i]))
            text[i] = u' ';
    }
    return text;
}

bool appendZeros(QString &out, const QVariant &value, int width, bool cut)
{
    return appendPadded(out, columnText(value), width, cut, u'0', true);
}

bool appendSpaces(QString &out, const QVariant &value, int width, bool cut)
{
    return appendPadded(out, columnText(value), width, cut, u' ', false);
}

void appendAsStored(QString &out, const QVariant &value)
{
    appendRecordText(out, columnText(value));
}

void appendDate(QString &out, const QVariant &value)
{
    if (value.isNull()) {
        // A null date writes this fixed value instead of failing.
        out += u"18991230";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        appendDate(out, value.toDate());
        return;
    case QMetaType::QDateTime:
        appendDate(out, value.toDateTime().date());
        return;
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!appendIsoDateText(out, text))
            throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
        return;
    }
    default:
        // Any other type is read as a day count through columnFloat.
        appendDate(out, fromDayCount(columnFloat(value)).date());
        return;
    }
}

void appendAmount(QString &out, const QVariant &value)
{
    // Amounts take width 12 with 2 decimals, rates width 3 with 2 decimals, and appendNumber6
    // width 6 with no decimals.
    appendFixed(out, columnFloat(value), 12, 2);
}

void appendRate(QString &out, const QVariant &value)
{
    appendFixed(out, columnFloat(value), 3, 2);
}

void appendNumber6(QString &out, const QVariant &value)
{
    appendFixed(out, columnFloat(value), 6, 0);
}

bool appendInscricaoEstadual(QString &out, const QVariant &value)
{
    const QString text = recordText(value);
    // "ISENTO" is compared after trimmedOfControls and written space-filled to the 14 characters.
    // Any other value loses its dots and slashes and is zero-filled on the left to 14, so
    // "12.345/678" becomes "00000012345678".
    if (trimmedOfControls(text) == u"ISENTO") {
        out += u"ISENTO        ";
        return false;
    }
    return appendPadded(out, RetiraPontoBarra(text), kInscricaoWidth, true, u'0', true);
}

QString RetiraPontoBarra(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'.' && c != u'/')
            result += c;
    }
    return result;
}

} // namespace agregar::fields
