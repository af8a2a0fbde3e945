#pragma once

#include "session/EmpresaRow.h"

#include <QString>
#include <QVariant>

namespace agregar {

// One row of the product list, in the product query's column order.
struct ProdutoAgregarRow
{
    QVariant sequencial_produto; // null: a received material no product is linked to
    QString codigo_produto;      // the product's code, or the received material's
    QString descricao_produto;
    QVariant id_produto_agregar; // null: no Agregar code
    QVariant codigo_agregar;
    QString descricao_produto_agregar;
};

// A row's mapping as the database holds it.
struct AgregarMapping
{
    QVariant id_produto_agregar;
    QVariant codigo_agregar;
    QString descricao_produto_agregar;
};

} // namespace agregar
