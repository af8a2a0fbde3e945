/*
 * Holds the SQL of the code table import: the look-up of a code's row, and three DialectText
 * values with one text per dialect, chosen by the Query's dialect. The first texts run as
 * BEGIN…END blocks and lock with LOCK TABLE; the second are plain statements.
 */
#include "CodeTableQueries.h"

namespace agregar::CodeTableQueries {

namespace {
const QString kProduto = QStringLiteral(R"SQL(SELECT ID_PRODUTO_AGREGAR
  FROM vanto_ven.produto_agregar
 WHERE CODIGO_AGREGAR = :CODIGO_AGREGAR)SQL");
} // namespace

const QString &Q_Produto()
{
    return kProduto;
}

// WAIT 5 bounds the wait on a held lock; the second text is an UPDATE whose WHERE 0 = 1 writes no
// row.
const DialectText BloqueiaTabela{uR"SQL(LOCK TABLE vanto_ven.produto_agregar IN EXCLUSIVE MODE WAIT 5)SQL",
                                 uR"SQL(UPDATE vanto_ven.produto_agregar
   SET codigo_agregar = codigo_agregar
 WHERE 0 = 1)SQL"};

// The id is set to the same value it is matched on, so it stays; every other column is rewritten
// from the row.
const DialectText AtualizaProduto{uR"SQL(BEGIN
UPDATE vanto_ven.produto_agregar
   SET id_produto_agregar = :id_produto_agregar,
       codigo_agregar = :codigo_agregar,
       descricao = :descricao,
       especie = :especie,
       tipo = :tipo,
       aliquota = :aliquota,
       sexo = :sexo,
       pauta = :pauta
 WHERE id_produto_agregar = :id_produto_agregar;
END;)SQL",
                                  uR"SQL(UPDATE vanto_ven.produto_agregar
   SET id_produto_agregar = :id_produto_agregar,
       codigo_agregar = :codigo_agregar,
       descricao = :descricao,
       especie = :especie,
       tipo = :tipo,
       aliquota = :aliquota,
       sexo = :sexo,
       pauta = :pauta
 WHERE id_produto_agregar = :id_produto_agregar)SQL"};

// The id column is not named, so the insert gives it no value.
const DialectText InsereProduto{uR"SQL(BEGIN
INSERT INTO vanto_ven.produto_agregar
       (codigo_agregar, descricao, especie, tipo, aliquota, sexo, pauta)
VALUES (:codigo_agregar, :descricao, :especie, :tipo, :aliquota, :sexo, :pauta);
END;)SQL",
                                uR"SQL(INSERT INTO vanto_ven.produto_agregar
       (codigo_agregar, descricao, especie, tipo, aliquota, sexo, pauta)
VALUES (:codigo_agregar, :descricao, :especie, :tipo, :aliquota, :sexo, :pauta))SQL"};

} // namespace agregar::CodeTableQueries
