/*
 * Builds the mapping tests' host rows on the export base and reads back Q_Produtos as text rows
 * that tests compare as strings. month must run before produtos, or the query has no rows for
 * March 2024 to find. produtos binds company 1 and the two ISO dates, can splice a filter into the
 * SQL, and joins each row's fields with '|'.
 */
#include "MappingData.h"

#include "ExportData.h"
#include "mapping/MappingQueries.h"
#include "session/Query.h"
#include "session/Rotinas7.h"

namespace agregar::test::MappingData {

namespace D = ExportData;

void month()
{
    D::base();
    D::insert(QStringLiteral("vanto_ven.parametros"), {{"codigo_empresa", 1}});
    D::insert(QStringLiteral("vanto_ven.produto_agregar"),
              {{"id_produto_agregar", 2}, {"codigo_agregar", 300105}, {"descricao", "PICANHA"}});
    D::insert(QStringLiteral("vanto_ven.produto_agregar"),
              {{"id_produto_agregar", 3}, {"codigo_agregar", 300106}, {"descricao", "ALCATRA"}});
    D::product(2, QStringLiteral("4002"), QStringLiteral("ALCATRA"), QVariant());
    D::species(2, 3102, QStringLiteral("VACA GORDA"), QVariant(), QVariant());
    D::sale({.item = 1, .numero = QStringLiteral("100")});
    D::sale({.item = 2, .numero = QStringLiteral("101")});
    // The second sale on invoice number 101, this one with product 2.
    D::sale({.item = 3, .numero = QStringLiteral("101"), .produto = 2});
    D::purchase({.id = 1, .numero = QStringLiteral("500"), .especies = {1, 2}});
    Query query;
    // Has no where clause, so every entry invoice row gets situacao 'A'.
    query.setSql(QStringLiteral("update vanto_mat.nota_entrada set situacao = 'A'"));
    query.execSql();
}

QStringList produtos(const QString &from, const QString &to, const QString &filter)
{
    Query Q_Produtos;
    Q_Produtos.setSql(MappingQueries::Q_Produtos());
    // Only a null filter leaves the marker in place; an empty but non-null string still replaces
    // it.
    if (!filter.isNull())
        TrocaTextoSQL(Q_Produtos, QString::fromUtf16(MappingQueries::FiltroProdutosMarker), filter);
    Q_Produtos.bindFloat(QStringLiteral("codigo_empresa"), 1);
    Q_Produtos.bindDate(QStringLiteral("data_ini"), QDate::fromString(from, Qt::ISODate));
    Q_Produtos.bindDate(QStringLiteral("data_fim"), QDate::fromString(to, Qt::ISODate));
    Q_Produtos.open();
    QStringList rows;
    for (; !Q_Produtos.eof(); Q_Produtos.next()) {
        QStringList fields;
        for (int i = 0; i < Q_Produtos.fieldCount(); ++i) {
            const QVariant v = Q_Produtos.value(i);
            // Null fields are written as "null" so they differ from empty strings.
            fields.append(v.isNull() ? QStringLiteral("null") : v.toString());
        }
        // For example, the fields "2", "null" and "x" become "2|null|x".
        rows.append(fields.join(u'|'));
    }
    return rows;
}

} // namespace agregar::test::MappingData
