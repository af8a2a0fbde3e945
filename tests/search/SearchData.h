#pragma once

#include "support/StandinFixture.h"

#include <QString>

// A few rows of the Agregar code table, and the statement the mapping window hands to
// the search dialog over it.
namespace agregar::test {

inline void insertCodeTable(StandinFixture &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO vanto_ven.produto_agregar (id_produto_agregar, codigo_agregar, descricao, aliquota) VALUES "
        "(1, 101, 'ACEM', 12), (2, 102, 'Acém bovino', 12.5), (3, 103, 'CONTRAFILÉ', 17), "
        "(4, 104, 'contrafilé', 17), (5, 105, 'O''BRIEN CORTE', 7), (6, 106, NULL, NULL), "
        "(7, 107, 'PICANHA', 12), (8, 108, 'MÚSCULO', 12)"));
}

inline const QString &codeTableSql()
{
    static const QString sql = QStringLiteral("select t.descricao \"Descrição\", t.ID_PRODUTO_AGREGAR \"Código\"\n"
                                              "  from vanto_ven.produto_agregar t\n"
                                              " order by t.descricao");
    return sql;
}

} // namespace agregar::test
