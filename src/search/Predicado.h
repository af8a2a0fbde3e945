#pragma once

#include <QString>
#include <QStringList>

// The filter of the search dialogs: one column, an operator and a word, in one of three
// case modes. The word is pasted into the statement on purpose, as a string literal with
// its quotes doubled; the column is quoted as an identifier.
namespace agregar {

// The operator list of the search bar; a default operator is a 1-based position in it.
const QStringList &operadores();

// Maiúsculas: the column through Upper, the word's a-z as A-Z; Minúsculas: the column
// through Lower, the word's A-Z as a-z; Idêntico: both as they are.
enum class CaseMode { Maiusculas, Minusculas, Identico };

// The word as the case mode compares it: only the letters a to z (A to Z) change, so
// accented letters stay as typed.
QString wordForCase(const QString &word, CaseMode mode);
// The column expression for field in the case mode: Upper("F"), Lower("F") or "F".
QString columnForCase(const QString &field, CaseMode mode);

// The predicate for an operator text and a word: the word trimmed, its quotes doubled,
// between the operator's text before and after it; always ends in one space. The
// operator text is compared exactly; an unknown one is written in front of the quoted
// word.
QString Predicado(const QString &operador, const QString &valor);

// "WHERE " + column expression + " " + Predicado(operador, word in the case mode).
QString filterLine(const QString &field, const QString &operador, const QString &word, CaseMode mode);

} // namespace agregar
