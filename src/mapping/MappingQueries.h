#pragma once

#include <QString>

namespace agregar {

// The statements of the product mapping window, kept together. Outer joins are written
// as LEFT JOINs so that Oracle and the stand-in run the same text.
namespace MappingQueries {

// Each half of the product query carries this marker on a line of its own, after its
// period filter; a further condition on the product alias PR may take its place.
inline constexpr char16_t FiltroProdutosMarker[] = u"/*FILTRO_PRODUTOS*/";

// The condition, for the marker's place, that keeps the products whose
// SEQUENCIAL_PRODUTO stands in key list chave of VANTO.CLAUSULA_IN.
QString filtroProdutosDaLista(qint32 chave);

// Q_Empresa: the permitted companies that have a parameters row; codigo_empresa and
// the display text razao_social, "(NN) name".
const QString &Q_Empresa();

// Q_Produtos: the products sold (-- Vendas) and the materials received
// (-- Matéria-prima) by :codigo_empresa (floating-point) from :data_ini to :data_fim
// (dates), each with its Agregar code, ordered by the numeric value of the code.
const QString &Q_Produtos();

// The row of the code table that holds :codigo_agregar: descricao, ID_PRODUTO_AGREGAR.
const QString &LocalizaCodigo();
// Clears the mapping of :SEQUENCIAL_PRODUTO.
const QString &LimpaCodigo();
// Maps :SEQUENCIAL_PRODUTO to :ID_PRODUTO_AGREGAR.
const QString &GravaCodigo();
// The stored mapping of :sequencial_produto: id_produto_agregar, codigo_agregar,
// descricao_produto_agregar.
const QString &ReleProduto();
// What the search dialog lists to pick a code: "Descrição" and, as "Código", the
// table's internal id.
const QString &PesquisaCodigos();

} // namespace MappingQueries

} // namespace agregar
