/*
 * Reads the companies and product rows the mapping window shows, and writes or rereads one
 * product's mapping, each function on Query objects of its own that end with the call. bindProduto
 * and text hold the null rules: a null sequencial_produto is bound as SQL null rather than as a
 * number, and a null column reads as a null QString. gravaCodigoDigitado looks the typed code up
 * in the code table and hands the id it finds to gravaIdProdutoAgregar, while releProduto reads
 * back what a product has stored.
 */
#include "CodeMapping.h"

#include "MappingQueries.h"
#include "session/FormatSettings.h"
#include "session/Query.h"

namespace agregar::CodeMapping {

namespace {
void bindProduto(Query &query, const QString &name, const QVariant &sequencial_produto)
{
    if (sequencial_produto.isNull())
        query.bindNull(name);
    else
        query.bindFloat(name, sequencial_produto.toDouble());
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}
} // namespace

QList<EmpresaRow> empresas()
{
    Query Q_Empresa;
    Q_Empresa.setSql(MappingQueries::Q_Empresa());
    Q_Empresa.open();
    // Column indexes are looked up once, before the loop, and each row is then read by index.
    const int codigo = Q_Empresa.fieldIndex(QStringLiteral("codigo_empresa"));
    const int razao = Q_Empresa.fieldIndex(QStringLiteral("razao_social"));
    QList<EmpresaRow> rows;
    for (; !Q_Empresa.eof(); Q_Empresa.next())
        rows.append({Q_Empresa.value(codigo).toDouble(), text(Q_Empresa.value(razao))});
    return rows;
}

// Q_Produtos must already be open; it is read from its current row to its end and left there.
QList<ProdutoAgregarRow> produtos(Query &Q_Produtos)
{
    const int sequencial = Q_Produtos.fieldIndex(QStringLiteral("sequencial_produto"));
    const int codigo = Q_Produtos.fieldIndex(QStringLiteral("codigo_produto"));
    const int descricao = Q_Produtos.fieldIndex(QStringLiteral("descricao_produto"));
    const int id = Q_Produtos.fieldIndex(QStringLiteral("id_produto_agregar"));
    const int codigoAgregar = Q_Produtos.fieldIndex(QStringLiteral("codigo_agregar"));
    const int descricaoAgregar = Q_Produtos.fieldIndex(QStringLiteral("descricao_produto_agregar"));
    QList<ProdutoAgregarRow> rows;
    for (; !Q_Produtos.eof(); Q_Produtos.next()) {
        // The sequencial, id and code columns stay QVariant, so a null stays apart from 0.
        rows.append({Q_Produtos.value(sequencial), text(Q_Produtos.value(codigo)), text(Q_Produtos.value(descricao)),
                     Q_Produtos.value(id), Q_Produtos.value(codigoAgregar), text(Q_Produtos.value(descricaoAgregar))});
    }
    return rows;
}

bool gravaCodigoDigitado(const QVariant &sequencial_produto, const QString &codigo)
{
    // Only text that is exactly empty clears; text of blanks goes on to the conversion and fails
    // there.
    if (codigo.isEmpty()) {
        Query query;
        query.setSql(MappingQueries::LimpaCodigo());
        bindProduto(query, QStringLiteral("SEQUENCIAL_PRODUTO"), sequencial_produto);
        query.execSql();
        return true;
    }
    // Converted before anything runs: text that is no number writes nothing.
    const double codigo_agregar = FormatSettings::library().toDouble(codigo);
    QVariant id;
    {
        Query query;
        query.setSql(MappingQueries::LocalizaCodigo());
        query.bindFloat(QStringLiteral("codigo_agregar"), codigo_agregar);
        query.open();
        // When several rows have the code, the first row's id is taken.
        if (!query.eof())
            id = query.value(QStringLiteral("ID_PRODUTO_AGREGAR"));
    }
    // No row, or a row whose id is null, writes nothing.
    if (id.isNull())
        return false;
    gravaIdProdutoAgregar(sequencial_produto, id.toDouble());
    return true;
}

void gravaIdProdutoAgregar(const QVariant &sequencial_produto, double id_produto_agregar)
{
    Query query;
    query.setSql(MappingQueries::GravaCodigo());
    query.bindFloat(QStringLiteral("ID_PRODUTO_AGREGAR"), id_produto_agregar);
    bindProduto(query, QStringLiteral("SEQUENCIAL_PRODUTO"), sequencial_produto);
    query.execSql();
}

AgregarMapping releProduto(const QVariant &sequencial_produto)
{
    // No product means no query at all; a default mapping comes back, as it does when no row is
    // found.
    if (sequencial_produto.isNull())
        return {};
    Query query;
    query.setSql(MappingQueries::ReleProduto());
    bindProduto(query, QStringLiteral("sequencial_produto"), sequencial_produto);
    query.open();
    if (query.eof())
        return {};
    return {query.value(QStringLiteral("id_produto_agregar")), query.value(QStringLiteral("codigo_agregar")),
            text(query.value(QStringLiteral("descricao_produto_agregar")))};
}

} // namespace agregar::CodeMapping
