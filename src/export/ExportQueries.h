#pragma once

#include "ExportLayouts.h"

#include <QString>

namespace agregar {

enum class SqlDialect;

// The statements of the export, kept together: the company list, the source query of
// each file and the two product checks. All take :codigo_empresa (a floating-point
// number), :data_ini and :data_fim (dates without time), except the company list, which
// takes none. Outer joins are written as LEFT JOINs and every sort key says NULLS LAST
// (Oracle's own default for an ascending key, where SQLite puts nulls first) so that
// Oracle and the stand-in run the same text with the same result.
namespace ExportQueries {

// The companies the session's user may work with; the permission call is the one text
// that differs between the servers.
QString qryEmpresa(SqlDialect dialect);

// The source query of a file: Q_ExpEmpresas, Q_ExpProdutos, Q_ExpNotasEnt,
// Q_ExpNotasEntFilho, Q_ExpNotasSai, Q_ExpNotasSaiFilho.
const QString &source(ExportFile file);

// Raw materials bought in the period that no product stands for.
const QString &Q_ValidaProdutosMateriaPrima();
// Products of the period without a usable Agregar code: no code row, or a code that is
// not a positive whole number of at most 14 digits; codigo_agregar says which it holds.
const QString &Q_ValidaProdutosAgregar();

} // namespace ExportQueries

} // namespace agregar
