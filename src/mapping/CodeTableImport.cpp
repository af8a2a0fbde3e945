#include "CodeTableImport.h"

#include "CodeTableQueries.h"
#include "CodeTableReader.h"
#include "CodeTableRow.h"
#include "session/CodePage.h"
#include "session/Query.h"

namespace agregar {

CodeTableImportResult CodeTableImport::run(QIODevice &device)
{
    return run(device, CodePage::installation());
}

CodeTableImportResult CodeTableImport::run(QIODevice &device, const CodePage &codePage)
{
    CodeTableReader reader(device, codePage);
    CodeTableImportResult result;
    result.utf8 = reader.readAsUtf8();
    QStringList fields;
    while (reader.next(fields)) {
        // Every field converts before the code is looked at: a bad field stops the
        // import even on a row that would be skipped.
        const CodeTableRow row = CodeTableRow::fromFields(fields, reader.lineNumber());
        ++result.rows;
        if (row.codigo_produto == 0) {
            ++result.skipped;
            continue;
        }
        if (write(row))
            ++result.updated;
        else
            ++result.inserted;
    }
    return result;
}

bool CodeTableImport::write(const CodeTableRow &row)
{
    bool update = false;
    double id = 0;
    {
        Query Q_Produto;
        Q_Produto.setSql(CodeTableQueries::Q_Produto());
        Q_Produto.bindFloat(QStringLiteral("CODIGO_AGREGAR"), row.codigo_produto);
        Q_Produto.open();
        if (!Q_Produto.eof()) {
            update = true;
            id = Q_Produto.value(QStringLiteral("ID_PRODUTO_AGREGAR")).toDouble();
        }
    }

    Query block;
    const DialectText &text = update ? CodeTableQueries::AtualizaProduto : CodeTableQueries::InsereProduto;
    block.setSql(text.text(block.dialect()));
    if (update)
        block.bindFloat(QStringLiteral("id_produto_agregar"), id);
    block.bindFloat(QStringLiteral("codigo_agregar"), row.codigo_produto);
    block.bindText(QStringLiteral("descricao"), row.vdescricao);
    block.bindText(QStringLiteral("especie"), row.vespecie);
    block.bindText(QStringLiteral("tipo"), row.vtipo);
    block.bindFloat(QStringLiteral("aliquota"), row.v_aliquota);
    block.bindText(QStringLiteral("sexo"), row.vsexo);
    block.bindFloat(QStringLiteral("pauta"), row.v_pauta);
    block.execSql();
    return update;
}

} // namespace agregar
