/*
 * Converts the text fields of one code-table line into a CodeTableRow and builds the place and
 * field names its messages use. fromFields converts in file order and tracks the number of the
 * field being read. A ConversionError from any helper is then rewrapped by atField with the file,
 * the line, that number and the header's name. The ID goes through the library's number format,
 * the code must be plain digits, and decimals take either a comma or a point.
 */
#include "CodeTableRow.h"

#include "session/Errors.h"
#include "session/FormatSettings.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace agregar {

namespace {
// Only blanks and control characters, as the host's trim removes: a no-break space
// inside a spreadsheet cell is text.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Everything at or below code 32 counts as a blank, tabs and line controls included: " \t12 "
    // gives "12".
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

std::optional<double> withSeparator(const QString &field, QChar separator)
{
    QString text = trimBlanks(field);
    // In the comma pass any "." refuses the text, so "1.234,5" is not read with its point dropped;
    // "12,5" becomes "12.5" for the C locale.
    if (separator != u'.') {
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(separator, u'.');
    }
    QLocale c = QLocale::c();
    // With group separators rejected, the point pass refuses "12,5" rather than reading its comma
    // as a thousands separator.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ConversionError atField(const ConversionError &error, const QString &fileName, int lineNumber, int field)
{
    // field counts from 1, so the header name is at field - 1: field 6 names "Alíquota".
    return ConversionError(QStringLiteral("%1, campo %2 \"%3\": %4")
                               .arg(codeTablePlace(fileName, lineNumber))
                               .arg(field)
                               .arg(codeTableHeaders().at(field - 1), error.message()));
}

QString notANumber(const QString &field)
{
    return QStringLiteral("'%1' não é um número válido").arg(field);
}

// The ID in the library's number format, which also takes "NaN" and "inf" for numbers;
// an ID is none.
double finite(const QString &field)
{
    double value = 0;
    try {
        // A failed conversion and a non-finite value both end in the same "não é um número válido"
        // message.
        value = FormatSettings::library().toDouble(field);
    } catch (const ConversionError &) {
        throw ConversionError(notANumber(field));
    }
    if (!std::isfinite(value))
        throw ConversionError(notANumber(field));
    return value;
}

// A code is the table's key, written as the spreadsheet shows it: plain digits. A sign,
// an exponent, a separator or decimals would make another code of it than the one the
// table holds (-900003, 9e5 as 900000, 1,2E+05 as 120000).
double code(const QString &field)
{
    const QString digits = trimBlanks(field);
    // Blank text is refused as well: "  900003 " passes as 900003, while "", "-900003" and "9e5"
    // do not.
    const bool plain = !digits.isEmpty()
        && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!plain)
        throw ConversionError(QStringLiteral("'%1' não é um código; um código é escrito só com algarismos, sem "
                                             "sinal, expoente, separadores ou decimais")
                                  .arg(field));
    // Only digits reach this point, so the conversion cannot fail.
    return digits.toDouble();
}
} // namespace

QString codeTablePlace(const QString &fileName, int lineNumber)
{
    if (fileName.isEmpty())
        return QStringLiteral("Linha %1").arg(lineNumber);
    return QStringLiteral("%1, linha %2").arg(fileName).arg(lineNumber);
}

const QStringList &codeTableHeaders()
{
    static const QStringList headers{QStringLiteral("ID"),      QStringLiteral("Código"), QStringLiteral("Descrição"),
                                     QStringLiteral("Espécie"), QStringLiteral("Tipo"),   QStringLiteral("Alíquota"),
                                     QStringLiteral("Sexo"),    QStringLiteral("Pauta")};
    return headers;
}

QString CodeTableRow::text(const QString &field)
{
    // Upper-casing follows the default QLocale, and trimming comes after it: "  café " gives
    // "CAFÉ".
    return trimBlanks(QLocale().toUpper(field));
}

double CodeTableRow::decimal(const QString &field)
{
    // The comma is tried first, so "1,5" converts in the first pass and "1.5" only in the second;
    // "1.234,5" fails both.
    if (const auto value = withSeparator(field, u','))
        return *value;
    if (const auto value = withSeparator(field, u'.'))
        return *value;
    throw ConversionError(notANumber(field));
}

CodeTableRow CodeTableRow::fromFields(const QStringList &fields, int lineNumber, const QString &fileName)
{
    CodeTableRow row;
    // field is raised only before steps that can throw, since text() never throws: it is 2 for the
    // code, then jumps to 6 for Alíquota and to 8 for Pauta.
    int field = 1;
    try {
        row.id_produto = finite(fields.value(0));
        ++field;
        row.codigo_produto = code(fields.value(1));
        row.vdescricao = text(fields.value(2));
        row.vespecie = text(fields.value(3));
        row.vtipo = text(fields.value(4));
        field = 6;
        row.v_aliquota = decimal(fields.value(5));
        row.vsexo = text(fields.value(6));
        field = 8;
        row.v_pauta = decimal(fields.value(7));
    } catch (const ConversionError &error) {
        throw atField(error, fileName, lineNumber, field);
    }
    return row;
}

} // namespace agregar
