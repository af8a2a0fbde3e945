#include "MappingQueries.h"

namespace agregar::MappingQueries {

namespace {

// The join with vanto_ven.parametros keeps only companies that have a parameters row. Ordering by
// the label, which begins with the padded code in brackets, orders the list by code.
const QString kEmpresa = QStringLiteral(R"SQL(select e.codigo_empresa,
       '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social
  from vanto_fis.empresa e,
       vanto_ven.parametros p
 where p.codigo_empresa = e.codigo_empresa
   and e.codigo_empresa in (select codigo_empresa from vanto.empresas_permitidas)
 order by razao_social)SQL");

// A material received without a product is listed too (pr is optional); both halves
// are grouped so that each lists a product once.
const QString kProdutos = QStringLiteral(R"SQL(select *
  from (
-- Vendas
        select pr.sequencial_produto,
               pr.codigo_produto codigo_produto,
               pr.descricao descricao_produto,
               pr.id_produto_agregar,
               pa.codigo_agregar,
               pa.descricao descricao_produto_agregar
          from vanto_ven.v_relacao_faturamento nf,
               vanto_fin.cliente c,
               vanto_ven.produto pr
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where pr.sequencial_produto = nf.sequencial_produto
           and c.codigo_cliente = nf.codigo_cliente
           and c.uf <> 'EX'
           and nf.situacao not in ('C','D')
           and nf.codigo_empresa = :codigo_empresa
           and nf.data_faturamento between :data_ini and :data_fim
/*FILTRO_PRODUTOS*/
         group by pr.sequencial_produto,
                  pr.codigo_produto,
                  pr.descricao,
                  pr.id_produto_agregar,
                  pa.codigo_agregar,
                  pa.descricao
        union all
-- Matéria-prima
        select pr.sequencial_produto,
               to_char(eg.codigo_material_recebimento) codigo_produto,
               mat_rec.nome descricao_produto,
               pr.id_produto_agregar,
               pa.codigo_agregar,
               pa.descricao descricao_produto_agregar
          from vanto_mat.nota_entrada ne,
               vanto_pec.acerto a,
               vanto_pec.item_especie_nota ie,
               vanto_pec.especie_gado eg,
               vanto_mat.material mat_rec
               left join vanto_ven.produto pr
                      on pr.codigo_material = mat_rec.codigo_material
               left join vanto_ven.produto_agregar pa
                      on pa.id_produto_agregar = pr.id_produto_agregar
         where mat_rec.codigo_material = eg.codigo_material_recebimento
           and eg.id_especie_gado = ie.id_especie_gado
           and ie.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and a.sequencial_nota_entrada = ne.sequencial_nota_entrada
           and ne.situacao not in ('C','D')
           and ne.codigo_empresa = :codigo_empresa
           and ne.data_emissao between :data_ini and :data_fim
/*FILTRO_PRODUTOS*/
         group by pr.sequencial_produto,
                  to_char(eg.codigo_material_recebimento),
                  mat_rec.nome,
                  pr.id_produto_agregar,
                  pa.codigo_agregar,
                  pa.descricao
       )
 order by to_number(codigo_produto) nulls last)SQL");

// Matches on codigo_agregar, the code a user sees, not on the internal ID_PRODUTO_AGREGAR, and it
// may return no row at all.
const QString kLocalizaCodigo = QStringLiteral(R"SQL(select t.descricao,
       t.ID_PRODUTO_AGREGAR
  from vanto_ven.produto_agregar t
 where t.codigo_agregar = :codigo_agregar)SQL");

// Only the product's link column is set to NULL; the product row and the code table stay as they
// are.
const QString kLimpaCodigo = QStringLiteral(R"SQL(UPDATE VANTO_VEN.PRODUTO
   SET ID_PRODUTO_AGREGAR = NULL
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)SQL");

// Takes the internal id rather than the visible code, so a typed code has to be resolved to its
// ID_PRODUTO_AGREGAR before this statement can link it.
const QString kGravaCodigo = QStringLiteral(R"SQL(UPDATE VANTO_VEN.PRODUTO
   SET ID_PRODUTO_AGREGAR = :ID_PRODUTO_AGREGAR
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)SQL");

// The left join keeps the product's row when it has no mapping, so the result still has one row,
// with null Agregar columns.
const QString kReleProduto = QStringLiteral(R"SQL(select pr.id_produto_agregar,
       pa.codigo_agregar,
       pa.descricao descricao_produto_agregar
  from vanto_ven.produto pr
       left join vanto_ven.produto_agregar pa
              on pa.id_produto_agregar = pr.id_produto_agregar
 where pr.sequencial_produto = :sequencial_produto)SQL");

// The aliases are quoted so their accents and case reach the search dialog as written; rows start
// out ordered by description.
const QString kPesquisaCodigos = QStringLiteral(R"SQL(select t.descricao "Descrição",
       t.ID_PRODUTO_AGREGAR "Código"
  from vanto_ven.produto_agregar t
 order by t.descricao)SQL");

} // namespace

// Each accessor returns a reference to a constant that lives for the whole program, so callers may
// keep the reference.
const QString &Q_Empresa()
{
    return kEmpresa;
}

const QString &Q_Produtos()
{
    return kProdutos;
}

// Formats chave into the text as a number: 42 gives "... WHERE CHAVE = 42 AND NUMERO =
// PR.SEQUENCIAL_PRODUTO)". It names PR, so it fits both halves of the product query. In the
// materials half PR comes from a left join, so materials with no linked product drop out once this
// filter is in place.
QString filtroProdutosDaLista(qint32 chave)
{
    return QStringLiteral(
               " AND EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN WHERE CHAVE = %1 AND NUMERO = PR.SEQUENCIAL_PRODUTO)")
        .arg(chave);
}

const QString &LocalizaCodigo()
{
    return kLocalizaCodigo;
}

const QString &LimpaCodigo()
{
    return kLimpaCodigo;
}

const QString &GravaCodigo()
{
    return kGravaCodigo;
}

const QString &ReleProduto()
{
    return kReleProduto;
}

const QString &PesquisaCodigos()
{
    return kPesquisaCodigos;
}

} // namespace agregar::MappingQueries
