#pragma once

#include "Predicado.h"

#include <QString>

namespace agregar {

class RowSetModel;

// Whether field (0-based) of the rows shown holds numbers: some row has a value there,
// and every value there is a number.
bool holdsNumbers(const RowSetModel &rows, int field);

// Why a search may not run: compared bare (Idêntico) with =, <, <=, >, >= or <>, a number
// field makes Oracle read the word as a number, and a word that is none fails the
// statement (ORA-01722). Empty when the search may run.
QString numberWordRefusal(bool numberField, const QString &operador, const QString &word, CaseMode mode);

} // namespace agregar
