/*
 * Lists the companies that qryEmpresa returns in the session's dialect and tests a code against
 * that list; each isPermitted call runs the query again.
 */
#include "ExportCompanies.h"

#include "ExportQueries.h"
#include "session/Query.h"

#include <algorithm>

namespace agregar::ExportCompanies {

QList<EmpresaRow> permitted()
{
    Query query;
    query.setSql(ExportQueries::qryEmpresa(query.dialect()));
    query.open();
    const int codigo = query.fieldIndex(QStringLiteral("CODIGO_EMPRESA"));
    const int razao = query.fieldIndex(QStringLiteral("RAZAO_SOCIAL"));
    QList<EmpresaRow> rows;
    // Walks the rows until eof, reading codes as doubles so that they compare directly with
    // codigoEmpresa.
    for (; !query.eof(); query.next())
        rows.append({query.value(codigo).toDouble(), query.value(razao).toString()});
    return rows;
}

bool isPermitted(double codigoEmpresa)
{
    const QList<EmpresaRow> rows = permitted();
    // Exact double equality: a code matches only if it equals a listed one.
    return std::any_of(rows.begin(), rows.end(),
                       [codigoEmpresa](const EmpresaRow &row) { return row.codigo_empresa == codigoEmpresa; });
}

} // namespace agregar::ExportCompanies
