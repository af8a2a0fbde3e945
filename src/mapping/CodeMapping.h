#pragma once

#include "ProdutoAgregarRow.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace agregar {

class Query;

// What the mapping window does to the database, each on statements of its own on the
// main connection. A product is bound by its sequencial_produto; a row without one (a
// material no product stands for) matches no product.
namespace CodeMapping {

// The companies of Q_Empresa, in its order.
QList<EmpresaRow> empresas();

// The rows of an opened product query.
QList<ProdutoAgregarRow> produtos(Query &Q_Produtos);

// A code typed in a row's cell: the empty text clears the mapping; a number maps the
// product to the row of that code, when there is one; other text fails with the
// conversion error and writes nothing. False when the code is not in the code table:
// nothing is written then.
bool gravaCodigoDigitado(const QVariant &sequencial_produto, const QString &codigo);

// Maps the product to the code table row id (a pick in the search dialog).
void gravaIdProdutoAgregar(const QVariant &sequencial_produto, double id_produto_agregar);

// The product's stored mapping with its code and description; all null when the row
// has no product.
AgregarMapping releProduto(const QVariant &sequencial_produto);

} // namespace CodeMapping

} // namespace agregar
