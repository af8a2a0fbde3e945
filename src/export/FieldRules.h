#pragma once

#include <QString>
#include <QVariant>

// The field rules of the Agregar files. Each appends one field's text to a record under
// construction, so a record is built into one reused buffer. A null column reads as
// empty text for the text rules, as zero for the number rules and as day zero
// (30/12/1899) for dates.
namespace agregar::fields {

// The column's value as the data-access layer gives it as text: a text as it stands,
// an integer as its digits, a floating-point number in its shortest form with the
// library's decimal separator, a date as "dd/mm/yyyy" (with " hh:mm:ss" when it carries
// a time of day), null as empty text.
QString columnText(const QVariant &value);

// The column read as a floating-point number: numbers as they are, text through the
// library's number format (ConversionError when it is no number), null as 0.
double columnFloat(const QVariant &value);

// The column's text as the record takes it: columnText with every control character
// (below 32, and 127) turned into a space, so a line break or a tab inside a name
// cannot split or shift a record.
QString recordText(const QVariant &value);

// The text rules below return true when their cut dropped characters other than spaces:
// the value did not fit its field.

// Zn: zeros in front up to width; cut to the first width characters when `cut`.
bool appendZeros(QString &out, const QVariant &value, int width, bool cut);
// Sn: spaces behind up to width; cut to the first width characters when `cut`.
bool appendSpaces(QString &out, const QVariant &value, int width, bool cut);
// The value's text with no padding and no cut (the one-letter codes).
void appendAsStored(QString &out, const QVariant &value);
// "yyyymmdd". Reads a date, a date-time, the stand-in's text "yyyy-mm-dd[ hh:mm:ss]"
// or a day count; anything else is a ConversionError.
void appendDate(QString &out, const QVariant &value);
// "000000000000.00", a "." whatever the locale.
void appendAmount(QString &out, const QVariant &value);
// "000.00".
void appendRate(QString &out, const QVariant &value);
// "000000": rounded to a whole number, at least 6 digits, never cut.
void appendNumber6(QString &out, const QVariant &value);
// The state registration, always 14 characters: "ISENTO" and 8 spaces for an exempt
// partner, else the digits path of RetiraPontoBarra, zeros in front, cut to 14.
bool appendInscricaoEstadual(QString &out, const QVariant &value);

// Every "." and "/" removed; all other characters stay.
QString RetiraPontoBarra(const QString &text);

} // namespace agregar::fields
