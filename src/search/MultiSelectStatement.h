#pragma once

#include "SearchStatement.h"

#include <QString>
#include <optional>

namespace agregar {

// The statement of the multi-select search dialog, rebuilt from the caller's statement
// before every run:
//
//   SELECT T.*  FROM (
//   <the caller's statement>
//   ) T
//   /* Clausula WHERE */
//   WHERE ...                      from the first search on
//   /* Clausula ORDER BY */
//    AND ATIVO = 1                 with an active-state field
//
// The active-state condition comes after the ORDER BY marker, a comment, so it goes on
// the filter's WHERE; the dialog writes no order line.
class MultiSelectStatement
{
public:
    // Lines 1 to 4 and the ORDER BY marker, the caller's statement as one line.
    static SearchStatement around(const QString &callerSql);

    // The active-state field of a call: nomeCampoAtivo when the caller set it, else
    // "ATIVO" when the upper-cased statement holds that text anywhere, else none.
    static QString activeField(const QString &nomeCampoAtivo, const QString &callerSql);

    // " AND " + field + " = 1 " for active rows only, " = 0 " for inactive rows only, an
    // empty line for both; none when neither box is ticked, as no search runs then. The
    // name is written as it is, without quotes.
    static std::optional<QString> activeCondition(const QString &field, bool ativos, bool inativos);
};

} // namespace agregar
