#pragma once

#include "session/SqlDialect.h"

#include <QString>

namespace agregar {

// The statements of the code-table import.
namespace CodeTableQueries {

// Q_Produto: ID_PRODUTO_AGREGAR of the rows that hold :CODIGO_AGREGAR.
const QString &Q_Produto();

// One row written and committed by itself. On Oracle an anonymous block ends with its
// own COMMIT; the stand-in runs the same statement in auto-commit, which commits it.
// Update: every column from its parameter (:id_produto_agregar keeps the key's value),
// for the row :id_produto_agregar. Insert: the row without its id, which the database
// gives.
extern const DialectText AtualizaProduto;
extern const DialectText InsereProduto;

} // namespace CodeTableQueries

} // namespace agregar
