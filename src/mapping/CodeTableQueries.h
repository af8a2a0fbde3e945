#pragma once

#include "session/SqlDialect.h"

#include <QString>

namespace agregar {

// The statements of the code-table import.
namespace CodeTableQueries {

// Q_Produto: ID_PRODUTO_AGREGAR of the rows that hold :CODIGO_AGREGAR.
const QString &Q_Produto();

// The first statement of an import's transaction: no other session writes the table
// until it ends, so two imports never both insert a code that neither found. Another
// session's import is waited for some seconds, then the statement fails. Oracle locks
// the table (queries go on); the stand-in takes the write lock of the table's file, with
// its busy timeout, by an update that changes nothing.
extern const DialectText BloqueiaTabela;

// One row, inside the import's transaction: on Oracle an anonymous block, on the
// stand-in the same statement alone. Update: every column from its parameter
// (:id_produto_agregar keeps the key's value), for the row :id_produto_agregar.
// Insert: the row without its id, which the database gives.
extern const DialectText AtualizaProduto;
extern const DialectText InsereProduto;

} // namespace CodeTableQueries

} // namespace agregar
