/*
 * Runs the code table import behind confirm(), open() and run(). importTable reads rows through
 * CodeTableReader inside one Transaction and locks the table before the first row; each row with a
 * code other than 0 is looked up and then updated or inserted, and the counts go into
 * CodeTableImportResult. The commit is reached only when every row has gone through. run rewraps
 * database, file and conversion errors with the sentence that the table was not changed, keeping
 * each error's type.
 */
#include "CodeTableImport.h"

#include "CodeTableQueries.h"
#include "CodeTableReader.h"
#include "CodeTableRow.h"
#include "session/CodePage.h"
#include "session/Dialogs.h"
#include "session/Errors.h"
#include "session/Query.h"
#include "session/SystemFiles.h"
#include "session/Transaction.h"

#include <QFile>
#include <QFileInfo>

namespace agregar {

namespace {
const QString kNaoInformada = QStringLiteral("Planilha não informada!");
const QString kNaoEncontrada = QStringLiteral("Planilha não encontrada!");
const QString kConfirma = QStringLiteral("Confirma a importação da planilha selecionada?");

// A refused import's message says that the table is as it was.
QString unchanged(const Error &error)
{
    QString message = error.message();
    if (!message.endsWith(u'.'))
        message += u'.';
    return message + QStringLiteral(" A tabela de códigos não foi alterada.");
}
} // namespace

// The same text that confirm() asks.
QString CodeTableImport::confirmText()
{
    return kConfirma;
}

CodeTableImport::Confirmation CodeTableImport::confirm(const QString &name)
{
    // The trimmed name is only tested; the file is looked for under the name as given.
    if (name.trimmed().isEmpty()) {
        Dialogs::warning(kNaoInformada);
        return Confirmation::NoFile;
    }
    const QFileInfo info(name);
    if (!info.exists() || info.isDir()) {
        Dialogs::warning(kNaoEncontrada);
        return Confirmation::NoFile;
    }
    return Dialogs::confirm(kConfirma) ? Confirmation::Confirmed : Confirmation::NotConfirmed;
}

void CodeTableImport::open(QFile &file, const QString &name)
{
    // A returned description of what the path is instead means refusal; none means the file is
    // open.
    if (const auto what = SystemFiles::openRegularFile(file, name))
        throw FileError(
            QStringLiteral("%1 é %2; a importação só lê arquivos comuns e não gravou nada.").arg(name, *what));
}

CodeTableImportResult CodeTableImport::run(QFile &file, const QString &name)
{
    return run(file, CodePage::installation(), name);
}

CodeTableImportResult CodeTableImport::run(QIODevice &device, const CodePage &codePage, const QString &fileName)
{
    // Each error is thrown again with its own type, so callers that catch by type still do; other
    // exceptions pass unchanged.
    try {
        return importTable(device, codePage, fileName);
    } catch (const DatabaseError &error) {
        throw DatabaseError(unchanged(error));
    } catch (const FileError &error) {
        throw FileError(unchanged(error));
    } catch (const ConversionError &error) {
        throw ConversionError(unchanged(error));
    }
}

CodeTableImportResult CodeTableImport::importTable(QIODevice &device, const CodePage &codePage, const QString &fileName)
{
    CodeTableReader reader(device, codePage, fileName);
    CodeTableImportResult result;
    // Whether the file is read as UTF-8 is settled before the transaction opens.
    result.utf8 = reader.readAsUtf8();
    // The transaction exists before the lock, so the lock is taken inside it.
    Transaction transaction;
    lockTable(fileName);
    QStringList fields;
    while (reader.next(fields)) {
        // Every field converts before the code is looked at: a bad field stops the
        // import even on a row that would be skipped.
        const CodeTableRow row = CodeTableRow::fromFields(fields, reader.lineNumber(), fileName);
        // Rows are counted after conversion and include skipped ones: 10 rows with 2 codes of 0
        // and 3 codes already stored give rows 10, skipped 2, updated 3, inserted 5.
        ++result.rows;
        if (row.codigo_produto == 0) {
            ++result.skipped;
            continue;
        }
        bool updated = false;
        try {
            updated = write(row);
        } catch (const DatabaseError &error) {
            // The row's place (file and line) is put in front of the database's message.
            throw DatabaseError(
                QStringLiteral("%1: %2").arg(codeTablePlace(fileName, reader.lineNumber()), error.message()));
        }
        if (updated)
            ++result.updated;
        else
            ++result.inserted;
    }
    // Only here is anything committed; an exception from any row leaves this line unreached.
    transaction.commit();
    return result;
}

void CodeTableImport::lockTable(const QString &fileName)
{
    try {
        Query lock;
        lock.setSql(CodeTableQueries::BloqueiaTabela.text(lock.dialect()));
        lock.execSql();
    } catch (const DatabaseError &error) {
        // Without a file name the message starts with its own text.
        const QString place = fileName.isEmpty() ? QString() : fileName + QStringLiteral(": ");
        throw DatabaseError(QStringLiteral("%1outra sessão está gravando a tabela de códigos e não a liberou a tempo "
                                           "(%2); importe a planilha de novo quando ela terminar.")
                                .arg(place, error.message()));
    }
}

bool CodeTableImport::write(const CodeTableRow &row)
{
    bool update = false;
    double id = 0;
    {
        // The look-up's Query ends before the write's statement is prepared.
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
    // Only the update binds the id; the insert's text has no such parameter.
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
