#pragma once

#include <QString>

namespace agregar {

// The text of a string literal with every single quote written twice, the one escape
// SQL defines: put between single quotes, no text can end the literal early.
QString doubledQuotes(const QString &text);

// A name from a result's field list as a quoted identifier: enclosed in double quotes,
// each double quote inside written twice, so the name keeps its exact case and cannot
// leave the quotes. Unlike the Qt drivers' escapeIdentifier, a name that already starts
// or ends with a quote, or holds brackets, is quoted all the same.
QString quotedIdentifier(const QString &name);

} // namespace agregar
