/*
 * Lays down rows in the host tables the export reads, all through insert(), which turns column and
 * value pairs into one parameterised statement on a Query. Each helper (customer, supplier,
 * product, species, base, sale, purchase) only maps its arguments and fixed values to those pairs.
 * The defaults of sale() and purchase() point at rows base() inserts (company 1, customer 1,
 * product 1, supplier 1, species 1, postal code kCepRS), so base() goes first. purchase() gives
 * every row of one purchase the same key p.id, and derives the keys of its list rows from it.
 */
#include "ExportData.h"

#include "session/Query.h"

#include <QStringList>

namespace agregar::test::ExportData {

// Builds "insert into T (a, b) values (:a, :b)" in the order of the pairs, then binds each value
// under its own column name, so values never become SQL text. Example: table t with {{"codigo",
// 1}, {"nome", "X"}} gives "insert into t (codigo, nome) values (:codigo, :nome)". Table and
// column names go into the text as given, so they must be plain identifiers.
void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList columns;
    QStringList params;
    for (const auto &[column, value] : values) {
        columns.append(column);
        // The parameter is the column name after a colon, which is the name bind() uses below.
        params.append(u':' + column);
    }
    Query query;
    query.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    // Binding happens only after setSql, since the statement must exist before its parameters can
    // be bound.
    for (const auto &[column, value] : values)
        query.bind(column, value);
    query.execSql();
}

// Every customer gets the same state registration and city; only the code, tax number, state and
// legal name vary.
void customer(int codigo, const QString &cgc, const QString &uf, const QString &razaoSocial)
{
    insert(QStringLiteral("vanto_fin.cliente"),
           {{"codigo_cliente", codigo},
            {"razao_social", razaoSocial},
            {"cgc", cgc},
            {"inscricao_estadual", "096/1234567"},
            {"cidade", "SANTA ROSA"},
            {"uf", uf}});
}

// Suppliers are always placed in RS and registered as exempt; the tests vary only code, tax number
// and name.
void supplier(int codigo, const QString &cgc, const QString &razaoSocial)
{
    insert(QStringLiteral("vanto_mat.fornecedor"),
           {{"codigo_fornecedor", codigo},
            {"razao_social", razaoSocial},
            {"cgc", cgc},
            {"inscricao_estadual", "ISENTO"},
            {"cidade", "GIRUÁ"},
            {"uf", "RS"}});
}

// Tests pass an empty QVariant as idProdutoAgregar for a product that has no Agregar code, which
// the export's product check reports.
void product(int sequencial, const QString &codigo, const QString &descricao, const QVariant &idProdutoAgregar)
{
    insert(QStringLiteral("vanto_ven.produto"),
           {{"sequencial_produto", sequencial},
            {"codigo_produto", codigo},
            {"descricao", descricao},
            {"id_produto_agregar", idProdutoAgregar}});
}

// Inserts the material first, then the species that points at it through
// codigo_material_recebimento, then optionally a product sold under the material's number as text.
// Example: material 3101 gives a product with code "3101" and the species' name as description.
void species(int idEspecie, int codigoMaterial, const QString &nome, const QVariant &sequencialProduto,
             const QVariant &idProdutoAgregar)
{
    insert(QStringLiteral("vanto_mat.material"), {{"codigo_material", codigoMaterial}, {"nome", nome}});
    insert(QStringLiteral("vanto_pec.especie_gado"),
           {{"id_especie_gado", idEspecie}, {"descricao", nome}, {"codigo_material_recebimento", codigoMaterial}});
    // A null sequencialProduto leaves the material without a product; the raw-materials row of
    // exitCodes uses this to get exit 3.
    if (!sequencialProduto.isNull()) {
        insert(QStringLiteral("vanto_ven.produto"),
               {{"sequencial_produto", sequencialProduto},
                {"codigo_produto", QString::number(codigoMaterial)},
                {"descricao", nome},
                {"codigo_material", codigoMaterial},
                {"id_produto_agregar", idProdutoAgregar}});
    }
}

// Every case starts from these rows, and the export's summaries count them: customer 1 appears in
// EMPRESAS.TXT and product 1 in PRODFRIG.TXT.
void base()
{
    insert(QStringLiteral("vanto_fis.empresa"),
           {{"codigo_empresa", 1},
            {"razao_social", "FRIGORIFICO SANTA ROSA LTDA"},
            {"uf", "RS"},
            {"cgc", "90123456000172"}});
    insert(QStringLiteral("vanto_fin.cidade"), {{"id_cidade", 1}, {"nome", "SANTA ROSA"}, {"uf", "RS"}});
    insert(QStringLiteral("vanto_fin.cidade"), {{"id_cidade", 2}, {"nome", "CHAPECÓ"}, {"uf", "SC"}});
    // Postal codes reach their city through codigo_cidade: kCepRS leads to city 1 in RS, kCepSC to
    // city 2 in SC.
    insert(QStringLiteral("vanto_fin.cep"), {{"cep", kCepRS}, {"codigo_cidade", 1}});
    insert(QStringLiteral("vanto_fin.cep"), {{"cep", kCepSC}, {"codigo_cidade", 2}});
    // Agregar code row 1 (code 101) is the one both product 3101 and product 1 refer to.
    insert(QStringLiteral("vanto_ven.produto_agregar"), {{"id_produto_agregar", 1}, {"codigo_agregar", 101}});
    customer(1, QStringLiteral("11222333000181"), QStringLiteral("RS"));
    supplier(1, QStringLiteral("12345678909"));
    species(1, 3101, QStringLiteral("BOI GORDO"), 3101, 1);
    product(1, QStringLiteral("4001"), QStringLiteral("PICANHA"), 1);
}

// One row per invoice item in the billing view; id_nota is numero read as a number, so "2001"
// gives 2001, and items sharing a numero share the invoice.
void sale(const Sale &s)
{
    insert(QStringLiteral("vanto_ven.v_relacao_faturamento"),
           {{"id_item_nota", s.item},
            {"id_nota", s.numero.toInt()},
            {"numero_nota_fiscal", s.numero},
            {"data_faturamento", s.data},
            {"codigo_empresa", 1},
            {"codigo_cliente", s.cliente},
            {"sequencial_produto", s.produto},
            {"situacao", s.situacao},
            {"situacao_nota", s.situacaoNota},
            {"operacao_categoria", s.categoria},
            {"codigo_natureza_operacao", s.cfop},
            {"valor_total_contabil", s.total},
            {"valor_total_devolvido", s.total},
            {"valor_icms", s.icms},
            {"icms_st", 0.0},
            {"quantidade_unitaria", 2.0},
            {"quantidade_devolvida", 1.0},
            {"quantidade_peso", 25.5},
            {"peso_devolvido", 12.75},
            {"valor_unitario_item", 39.9},
            {"aliquota_icms_nfe", 12.0}});
}

// Builds the whole chain of one cattle purchase, every row keyed by p.id: electronic invoice,
// entry invoice, rural property, purchase order, settlement. The settlement joins entry invoice,
// order and property, so all must exist for the purchase to be found.
void purchase(const Purchase &p)
{
    insert(QStringLiteral("vanto_nfe.nota_fiscal"),
           {{"id_nota_fiscal", p.id}, {"codigo_empresa", 1}, {"situacao", p.nfeSituacao}});
    insert(QStringLiteral("vanto_mat.nota_entrada"),
           {{"sequencial_nota_entrada", p.id},
            {"nota_entrada", p.numero},
            {"id_nota_fiscal", p.id},
            {"codigo_empresa", 1},
            {"codigo_fornecedor", p.fornecedor},
            {"data_emissao", p.data},
            {"valor_total", p.valorTotal}});
    insert(QStringLiteral("vanto_pec.propriedade_rural"),
           {{"id_propriedade_rural", p.id}, {"codigo_fornecedor", p.fornecedor}, {"cep", p.cep}});
    insert(QStringLiteral("vanto_pec.ordem_compra_gado"),
           {{"id_ordem_compra_gado", p.id},
            {"codigo_empresa", 1},
            {"codigo_fornecedor", p.fornecedor},
            {"id_propriedade_rural", p.id},
            {"data_abate", "2024-03-12 00:00:00"},
            {"peso_morto", p.pesoMorto},
            {"tipo_abate", p.tipoAbate}});
    insert(QStringLiteral("vanto_pec.acerto"),
           {{"id_acerto", p.id},
            {"sequencial_nota_entrada", p.id},
            {"id_ordem_compra_gado", p.id},
            {"id_propriedade_rural", p.id},
            {"cancelado", p.cancelado}});
    // Item keys are p.id * 10 + i: purchase 1 with especies {6, 7} gets items 10 and 11. Keys stay
    // distinct across purchases only while each list has at most ten entries.
    for (qsizetype i = 0; i < p.especies.size(); ++i) {
        insert(QStringLiteral("vanto_pec.item_especie_nota"),
               {{"id_item_especie_nota", p.id * 10 + int(i)},
                {"sequencial_nota_entrada", p.id},
                {"id_especie_gado", p.especies[i]},
                {"quantidade_cabecas", 10},
                {"quantidade", 4500.5},
                {"valor_unitario", 9.8},
                {"codigo_natureza_operacao", 1101},
                {"aliquota_icms", 12.0}});
    }
    for (qsizetype i = 0; i < p.notasProdutor.size(); ++i) {
        insert(QStringLiteral("vanto_pec.nota_fiscal_produtor"),
               {{"id_nota_fiscal_produtor", p.id * 10 + int(i)},
                {"id_ordem_compra_gado", p.id},
                {"numero_nota_fiscal_produtor", p.notasProdutor[i]}});
    }
    // Each transit guide gets its own chain with one shared key: receipt on the order, the guide
    // on that receipt, a receipt item, and a pen lot on that item.
    for (qsizetype i = 0; i < p.gtas.size(); ++i) {
        const int id = p.id * 10 + int(i);
        insert(QStringLiteral("vanto_pec.recebimento_gado"),
               {{"id_recebimento_gado", id}, {"id_ordem_compra_gado", p.id}});
        insert(QStringLiteral("vanto_pec.gta"),
               {{"id_gta", id}, {"id_recebimento_gado", id}, {"numero_gta", p.gtas[i]}});
        insert(QStringLiteral("vanto_pec.item_recebimento_gado"),
               {{"id_item_recebimento_gado", id}, {"id_recebimento_gado", id}});
        insert(QStringLiteral("vanto_pec.lote_abate_curral"),
               {{"id_lote_abate_curral", id}, {"id_item_recebimento_gado", id}});
    }
}

} // namespace agregar::test::ExportData
