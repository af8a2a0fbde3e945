#pragma once

#include <QChar>
#include <QString>

namespace agregar {

// The numeric edit's texts, apart from any widget.

// The value of an edit's text: "0" followed by the text's digits and its first decimal
// separator, everything else skipped (signs, thousands separators, letters, further
// separators); negative when the text starts with "-" and holds a digit or a separator.
// A text equal to the control's name (its caption before a value was set) reads 0.
double numberTextValue(const QString &text, const QString &controlName, QChar decimalSeparator);

// value rounded to decimals places with decimalSeparator and no thousands separator
// ("-1234,50"). A value that rounds to zero carries no sign: "-0,00" would read as a zero
// that the minus key can no longer turn positive.
QString fixedNumberText(double value, int decimals, QChar decimalSeparator);

// The same with thousandSeparator between groups of three integer digits ("-1.234,50").
QString groupedNumberText(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator);

} // namespace agregar
