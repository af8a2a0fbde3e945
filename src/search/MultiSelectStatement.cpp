/*
 * Builds the parts of the multi-select statement: the lines that wrap the caller's SQL as a
 * subquery with its two markers, the active-state field to use, and the optional condition on that
 * field.
 */
#include "MultiSelectStatement.h"

namespace agregar {

SearchStatement MultiSelectStatement::around(const QString &callerSql)
{
    return SearchStatement({QStringLiteral("SELECT T.*  FROM ("), callerSql, QStringLiteral(") T "),
                            QString::fromUtf16(SearchStatement::WhereMarker),
                            QString::fromUtf16(SearchStatement::OrderByMarker)});
}

QString MultiSelectStatement::activeField(const QString &nomeCampoAtivo, const QString &callerSql)
{
    // Any occurrence counts, such as inside "INATIVO" or a literal.
    if (nomeCampoAtivo.isEmpty() && callerSql.toUpper().contains(u"ATIVO"))
        return QStringLiteral("ATIVO");
    return nomeCampoAtivo;
}

std::optional<QString> MultiSelectStatement::activeCondition(const QString &field, bool ativos, bool inativos)
{
    // An empty string, not none, so a search still runs, with no condition on the active state.
    if (ativos && inativos)
        return QString();
    if (ativos)
        return QStringLiteral(" AND ") + field + QStringLiteral(" = 1 ");
    if (inativos)
        return QStringLiteral(" AND ") + field + QStringLiteral(" = 0 ");
    return std::nullopt;
}

} // namespace agregar
