/*
 * Keeps the export's SQL as fixed text and hands it out: source() gives each export file's query
 * by reference, qryEmpresa() builds the company list for a dialect, and two accessors give the
 * product checks. Every purchase-side query walks the same joins (entry invoice, electronic
 * invoice not in state C or D, settlement, species item, cattle species), filtered by company and
 * emission date. Every sales-side query reads v_relacao_faturamento with the customer's state
 * other than 'EX'. The texts differ only in the extra filters they add, so one invoice can reach
 * some files and not others.
 */
#include "ExportQueries.h"

#include "session/SqlDialect.h"

namespace agregar::ExportQueries {

// Built at each call because only the permission call depends on the dialect. The text
// HostCall::PermissaoEmpresa gives for that dialect goes right before "(codigo_empresa) = 1", so a
// company is listed only when that call yields 1 for its code. The statement has no bind
// variables, and rows sort by the rebuilt razao_social.
QString qryEmpresa(SqlDialect dialect)
{
    // to_char with mask '09' writes a sign position, blank for a positive number, then two digits:
    // code 5 gives ' 05', so the column reads '( 05) ' and then the name. The plain name stays in
    // desc_empresa_faturamento.
    return QStringLiteral(R"SQL(select codigo_empresa,
       uf,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,
       razao_social desc_empresa_faturamento,
       nome_fantasia,
       cgc
  from vanto_fis.empresa
 where )SQL")
        + HostCall::PermissaoEmpresa.text(dialect) + QStringLiteral(R"SQL((codigo_empresa) = 1
 order by razao_social)SQL");
}

namespace {

// Trading partners: the customers of the sales invoices and the producers of the
// purchase invoices (no state filter on these); one who is both is listed twice.
const QString kExpEmpresas = QStringLiteral(R"SQL(select distinct
       c.cgc cnpjcpf,
       c.inscricao_estadual,
       c.razao_social,
       c.cidade,
       c.uf,
       'V' tipo_cliente
  from vanto_ven.v_relacao_faturamento nf,
       vanto_fin.cliente c
 where c.codigo_cliente = nf.codigo_cliente
   and c.uf <> 'EX'
   and nf.situacao in ('F','I')
   and nf.codigo_empresa = :codigo_empresa
   and nf.data_faturamento between :data_ini and :data_fim
union all
select distinct
       f.cgc,
       f.inscricao_estadual,
       f.razao_social,
       f.cidade,
       f.uf,
       'P' tipo_cliente
  from vanto_mat.nota_entrada ne,
       vanto_nfe.nota_fiscal nfe,
       vanto_pec.acerto a,
       vanto_pec.item_especie_nota ie,
       vanto_pec.especie_gado eg,
       vanto_pec.ordem_compra_gado oc,
       vanto_mat.fornecedor f
 where ne.id_nota_fiscal = nfe.id_nota_fiscal
   and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and eg.id_especie_gado = ie.id_especie_gado
   and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and nfe.situacao not in ('C','D')
   and ne.codigo_empresa = :codigo_empresa
   and ne.data_emissao between :data_ini and :data_fim
   and oc.id_ordem_compra_gado = a.id_ordem_compra_gado
   and a.cancelado = 0
   and f.codigo_fornecedor = ne.codigo_fornecedor
 order by 1 nulls last)SQL");

// The products sold and the raw materials bought; the raw materials take neither the
// purchase order nor the cancelled-settlement filter.
const QString kExpProdutos = QStringLiteral(R"SQL(select *
  from (select distinct
               pr.codigo_produto,
               pr.descricao descricao_produto,
               pa.codigo_agregar
          from vanto_ven.v_relacao_faturamento nf,
               vanto_fin.cliente c,
               vanto_ven.produto pr
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where c.codigo_cliente = nf.codigo_cliente
           and c.uf <> 'EX'
           and nf.situacao in ('F','I')
           and nf.codigo_empresa = :codigo_empresa
           and nf.data_faturamento between :data_ini and :data_fim
           and pr.sequencial_produto = nf.sequencial_produto
        union all
        select distinct
               to_char(eg.codigo_material_recebimento) codigo_produto,
               mat_rec.nome descricao_produto,
               pa.codigo_agregar
          from vanto_mat.nota_entrada ne,
               vanto_nfe.nota_fiscal nfe,
               vanto_pec.acerto a,
               vanto_pec.item_especie_nota ie,
               vanto_pec.especie_gado eg,
               vanto_mat.material mat_rec
               left join vanto_ven.produto pr
                      on pr.codigo_material = mat_rec.codigo_material
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where ne.id_nota_fiscal = nfe.id_nota_fiscal
           and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and eg.id_especie_gado = ie.id_especie_gado
           and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and nfe.situacao not in ('C','D')
           and ne.codigo_empresa = :codigo_empresa
           and ne.data_emissao between :data_ini and :data_fim
           and mat_rec.codigo_material = eg.codigo_material_recebimento)
 order by to_number(codigo_produto) nulls last)SQL");

// Purchase invoice headers: cattle from properties in RS, orders with producer
// invoices only (npr is an inner join).
const QString kExpNotasEnt = QStringLiteral(R"SQL(select distinct
       ne.nota_entrada nrnf,
       ne.data_emissao,
       f.cgc cnpjcpf,
       decode(oc.peso_morto,1,'R','V') tipo_peso,
       ne.valor_total,
       (select min(g.numero_gta)
          from vanto_pec.gta g,
               vanto_pec.recebimento_gado r,
               vanto_pec.item_recebimento_gado ir,
               vanto_pec.lote_abate_curral lc
         where g.id_recebimento_gado = r.id_recebimento_gado
           and r.id_recebimento_gado = ir.id_recebimento_gado
           and ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
           and r.id_ordem_compra_gado = oc.id_ordem_compra_gado) gta,
       npr.npr_min nrp_ini,
       npr.npr_max nrp_fim,
       'N' condenado,
       oc.tipo_abate,
       f.inscricao_estadual
  from vanto_mat.nota_entrada ne,
       vanto_nfe.nota_fiscal nfe,
       vanto_pec.acerto a,
       vanto_pec.item_especie_nota ie,
       vanto_pec.especie_gado eg,
       vanto_pec.ordem_compra_gado oc,
       vanto_mat.fornecedor f,
       vanto_pec.propriedade_rural pr,
       vanto_fin.cep cp,
       vanto_fin.cidade cd,
       (select np.id_ordem_compra_gado,
               min(np.numero_nota_fiscal_produtor) npr_min,
               max(np.numero_nota_fiscal_produtor) npr_max
          from vanto_pec.nota_fiscal_produtor np
         group by np.id_ordem_compra_gado) npr
 where ne.id_nota_fiscal = nfe.id_nota_fiscal
   and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and eg.id_especie_gado = ie.id_especie_gado
   and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and nfe.situacao not in ('C','D')
   and ne.codigo_empresa = :codigo_empresa
   and ne.data_emissao between :data_ini and :data_fim
   and oc.id_ordem_compra_gado = a.id_ordem_compra_gado
   and a.cancelado = 0
   and f.codigo_fornecedor = ne.codigo_fornecedor
   and a.id_propriedade_rural = pr.id_propriedade_rural
   and pr.cep = cp.cep
   and cp.codigo_cidade = cd.id_cidade
   and cd.uf = 'RS'
   and npr.id_ordem_compra_gado = oc.id_ordem_compra_gado
 order by to_number(ne.nota_entrada) nulls last)SQL");

// Purchase invoice items, numbered within each invoice number; no producer invoices
// needed here.
const QString kExpNotasEntFilho = QStringLiteral(
    R"SQL(select row_number() over(partition by t.nrnf order by t.id_item_especie_nota asc nulls last) numero_item_NF,
       t.*
  from (select distinct
               ie.id_item_especie_nota,
               ne.sequencial_nota_entrada,
               ne.nota_entrada nrnf,
               ne.data_emissao,
               f.cgc cnpjcpf,
               eg.codigo_material_recebimento codigo_produto,
               nvl(ie.quantidade_cabecas,ie.quantidade) quantidade_cabecas,
               ie.quantidade peso_vivo_cabeca,
               ie.quantidade peso_da_carcaca,
               ie.valor_unitario preco_por_quilo,
               f.inscricao_estadual,
               oc.data_abate,
               decode(oc.peso_morto,1,'R','V') tipo_peso,
               ie.codigo_natureza_operacao,
               ie.aliquota_icms
          from vanto_mat.nota_entrada ne,
               vanto_nfe.nota_fiscal nfe,
               vanto_pec.acerto a,
               vanto_pec.item_especie_nota ie,
               vanto_pec.especie_gado eg,
               vanto_pec.ordem_compra_gado oc,
               vanto_mat.fornecedor f,
               vanto_pec.propriedade_rural pr,
               vanto_fin.cep cp,
               vanto_fin.cidade cd
         where ne.id_nota_fiscal = nfe.id_nota_fiscal
           and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and eg.id_especie_gado = ie.id_especie_gado
           and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and nfe.situacao not in ('C','D')
           and ne.codigo_empresa = :codigo_empresa
           and ne.data_emissao between :data_ini and :data_fim
           and oc.id_ordem_compra_gado = a.id_ordem_compra_gado
           and a.cancelado = 0
           and f.codigo_fornecedor = ne.codigo_fornecedor
           and a.id_propriedade_rural = pr.id_propriedade_rural
           and pr.cep = cp.cep
           and cp.codigo_cidade = cd.id_cidade
           and cd.uf = 'RS') t
 order by to_number(nrnf) nulls last, 1 nulls last)SQL");

// Sales and return invoice headers: one row per invoice and operation code, with the
// ICMS summed over its items.
const QString kExpNotasSai = QStringLiteral(R"SQL(select nf.numero_nota_fiscal nrnf,
       nf.data_faturamento data_emissao,
       c.cgc cnpjcpf,
       decode(nf.operacao_categoria,'D',nf.valor_total_devolvido, nf.valor_total_contabil) valor_total,
       sum(nf.valor_icms) valor_icms,
       sum(nf.icms_st) icms_st,
       decode(nf.operacao_categoria,'D','E','S') operacao_categoria,
       c.inscricao_estadual,
       nf.codigo_natureza_operacao
  from vanto_ven.v_relacao_faturamento nf,
       vanto_fin.cliente c
 where c.codigo_cliente = nf.codigo_cliente
   and c.uf <> 'EX'
   and nf.situacao in ('F','I')
   and nf.codigo_empresa = :codigo_empresa
   and nf.data_faturamento between :data_ini and :data_fim
 group by nf.numero_nota_fiscal,
          nf.data_faturamento,
          c.cgc,
          nf.operacao_categoria,
          nf.valor_total_devolvido,
          nf.valor_total_contabil,
          c.inscricao_estadual,
          nf.codigo_natureza_operacao
 order by to_number(nf.numero_nota_fiscal) nulls last)SQL");

// Sales and return invoice items, numbered within each invoice number; an item without
// a product row keeps its row.
const QString kExpNotasSaiFilho = QStringLiteral(
    R"SQL(select row_number() over(partition by t.nrnf order by t.id_item_nota asc nulls last) numero_item_NF,
       t.*
  from (select distinct
               nf.ID_ITEM_NOTA,
               nf.numero_nota_fiscal nrnf,
               nf.data_faturamento data_emissao,
               c.cgc cnpjcpf,
               pr.codigo_produto,
               decode(nf.operacao_categoria,'D', nf.quantidade_devolvida, nf.quantidade_unitaria) quantidade,
               decode(nf.operacao_categoria,'D', nf.peso_devolvido, nf.quantidade_peso) peso,
               nf.valor_unitario_item valor_unitario,
               decode(nf.operacao_categoria,'D','E','S') operacao_categoria,
               c.inscricao_estadual,
               nf.codigo_natureza_operacao,
               nf.aliquota_icms_nfe,
               nf.SITUACAO
          from vanto_ven.v_relacao_faturamento nf
               left join vanto_ven.produto pr
                      on pr.sequencial_produto = nf.sequencial_produto,
               vanto_fin.cliente c
         where c.codigo_cliente = nf.codigo_cliente
           and c.uf <> 'EX'
           and nf.situacao in ('I','F')
           and nf.codigo_empresa = :codigo_empresa
           and nf.data_faturamento between :data_ini and :data_fim) t
 order by to_number(nrnf) nulls last, 1 nulls last)SQL");

// Keeps only raw materials received in the period that have no product row: the left join plus the
// is-null test keeps just the misses. It uses the same joins as the product list's raw-material
// branch, without the purchase order, cancelled-settlement or RS filters. Grouping collapses
// repeated receipts into one row per material code and name. sequencial_produto is null in every
// row, and with no order by the rows come back in the server's order.
const QString kValidaProdutosMateriaPrima =
    QStringLiteral(R"SQL(select to_char(eg.codigo_material_recebimento) codigo_produto,
       mat_rec.nome descricao_produto,
       pr.sequencial_produto
  from vanto_mat.nota_entrada ne,
       vanto_nfe.nota_fiscal nfe,
       vanto_pec.acerto a,
       vanto_pec.item_especie_nota ie,
       vanto_pec.especie_gado eg,
       vanto_mat.material mat_rec
       left join vanto_ven.produto pr
              on pr.codigo_material = mat_rec.codigo_material
 where ne.id_nota_fiscal = nfe.id_nota_fiscal
   and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and eg.id_especie_gado = ie.id_especie_gado
   and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
   and nfe.situacao not in ('C','D')
   and ne.codigo_empresa = :codigo_empresa
   and ne.data_emissao between :data_ini and :data_fim
   and mat_rec.codigo_material = eg.codigo_material_recebimento
   and pr.sequencial_produto is null
 group by to_char(eg.codigo_material_recebimento),
          mat_rec.nome,
          pr.sequencial_produto)SQL");

// A product passes only with a code the file can carry: plain digits, no sign, point or
// blank, not zero, at most the field's 14. The test is on the code as text, so that a
// code column holding text that is no number ('12A') lists its product instead of
// failing with ORA-01722 as to_number would; no code row or a null code fails it too.
// Sold products are examined by the electronic record's state (situacao_nota) and also
// by the invoice state the export selects with, so that no product reaches the files
// unexamined (an item of a cancelled record, or of none, may still be selected).
const QString kValidaProdutosAgregar = QStringLiteral(R"SQL(select sequencial_produto,
       codigo_produto,
       descricao_produto,
       codigo_agregar
  from (select pr.sequencial_produto,
               pr.codigo_produto,
               pr.descricao descricao_produto,
               pa.codigo_agregar
          from vanto_ven.v_relacao_faturamento nf,
               vanto_fin.cliente c,
               vanto_ven.produto pr
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where c.codigo_cliente = nf.codigo_cliente
           and c.uf <> 'EX'
           and (nf.situacao_nota not in ('C','D') or nf.situacao in ('F','I'))
           and nf.codigo_empresa = :codigo_empresa
           and nf.data_faturamento between :data_ini and :data_fim
           and pr.sequencial_produto = nf.sequencial_produto
           and not regexp_like(nvl(to_char(pa.codigo_agregar),' '),'^[1-9][0-9]{0,13}$')
        union all
        select pr.sequencial_produto,
               to_char(eg.codigo_material_recebimento) codigo_produto,
               mat_rec.nome descricao_produto,
               pa.codigo_agregar
          from vanto_mat.nota_entrada ne,
               vanto_nfe.nota_fiscal nfe,
               vanto_pec.acerto a,
               vanto_pec.item_especie_nota ie,
               vanto_pec.especie_gado eg,
               vanto_mat.material mat_rec
               left join vanto_ven.produto pr
                      on pr.codigo_material = mat_rec.codigo_material
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where ne.id_nota_fiscal = nfe.id_nota_fiscal
           and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and eg.id_especie_gado = ie.id_especie_gado
           and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and nfe.situacao not in ('C','D')
           and ne.codigo_empresa = :codigo_empresa
           and ne.data_emissao between :data_ini and :data_fim
           and mat_rec.codigo_material = eg.codigo_material_recebimento
           and not regexp_like(nvl(to_char(pa.codigo_agregar),' '),'^[1-9][0-9]{0,13}$'))
 group by codigo_produto,
          descricao_produto,
          codigo_agregar,
          sequencial_produto)SQL");

} // namespace

// The constants live at namespace scope for the whole program, so the returned reference stays
// valid after the call.
const QString &source(ExportFile file)
{
    switch (file) {
    // tipo_cliente tells customers ('V') from producers ('P'). The producer branch requires a
    // purchase order and a settlement not cancelled. Unlike the purchase header query, it has
    // neither the RS property filter nor the producer-invoice join, so it can list a producer
    // whose invoices that file leaves out. Rows sort by cgc, and a partner without one goes last.
    case ExportFile::Empresas:
        return kExpEmpresas;
    // to_char turns the material code into text like the product code, so the union's columns line
    // up. The left joins keep a product with no Agregar row, with codigo_agregar null. Sorting by
    // to_number puts code 9 before code 10, which text order would reverse. Distinct works per
    // branch, so one row can come out twice.
    case ExportFile::ProdFrig:
        return kExpProdutos;
    // The npr subquery is an inner join, so an order with no producer invoice drops its entry
    // invoice from this file, while its items still reach the item query. nrp_ini and nrp_fim are
    // the order's lowest and highest producer invoice numbers. gta is the lowest GTA number of the
    // order's receptions whose items went to a slaughter pen lot, or null if there is none. decode
    // gives 'R' only when peso_morto is 1, otherwise 'V'.
    case ExportFile::NotasEnt:
        return kExpNotasEnt;
    // row_number restarts at each invoice number and follows the item id: items 40 and 12 of
    // invoice 7 get 2 and 1. The partition is on the number alone, so entry invoices from
    // different suppliers that share a number share one sequence. quantidade_cabecas falls back to
    // the quantity when the head count is null. Both weights carry that same quantity.
    case ExportFile::NotasEn1:
        return kExpNotasEntFilho;
    // Returns (category 'D') take the returned total and are marked 'E'; every other category
    // takes the accounting total and is marked 'S'. valor_total is grouped, not summed, so when an
    // invoice has two operation codes, both of its rows repeat the invoice's total.
    case ExportFile::NotasSai:
        return kExpNotasSai;
    // Distinct includes ID_ITEM_NOTA, so two items with equal values stay two rows. Returns take
    // the returned quantity and weight, other categories the sold ones. Numbering and sorting
    // follow the same rule as the entry items.
    case ExportFile::NotasSa1:
        return kExpNotasSaiFilho;
    }
    // Reached only for a value outside the six enumerators, such as a cast integer; a reference
    // must still be returned.
    return kExpEmpresas;
}

const QString &Q_ValidaProdutosMateriaPrima()
{
    return kValidaProdutosMateriaPrima;
}

// The test runs on to_char of the code. 12345 passes. 0 and the text '007' fail the leading [1-9].
// 12.5 fails on the point and a 15-digit code on the length. A missing row or a null code becomes
// ' ' through nvl and fails too. A raw material without a product has a null pa, so it lands here
// as well as in the raw-material check.
const QString &Q_ValidaProdutosAgregar()
{
    return kValidaProdutosAgregar;
}

} // namespace agregar::ExportQueries
