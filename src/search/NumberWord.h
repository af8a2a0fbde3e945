#pragma once

#include "Predicado.h"

#include <QString>
#include <QVariant>

namespace agregar {

// Whether value is a number, as a result delivers one.
bool isNumberValue(const QVariant &value);

// Whether field (0-based) of the rows shown holds numbers: some row has a value there,
// and every value there is a number.
template<typename Rows>
bool holdsNumbers(const Rows &rows, int field)
{
    bool any = false;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QVariant value = rows.value(row, field);
        if (value.isNull())
            continue;
        if (!isNumberValue(value))
            return false;
        any = true;
    }
    return any;
}

// Why a search may not run: compared bare (Idêntico) with =, <, <=, >, >= or <>, a number
// field makes Oracle read the word as a number, and a word that is none fails the
// statement (ORA-01722). Empty when the search may run.
QString numberWordRefusal(bool numberField, const QString &operador, const QString &word, CaseMode mode);

} // namespace agregar
