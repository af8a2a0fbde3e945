#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace agregar {

class CodePage;
struct CodeTableRow;

// What an import did.
struct CodeTableImportResult
{
    int rows = 0; // data rows read and converted
    int updated = 0;
    int inserted = 0;
    int skipped = 0;   // rows whose code is 0
    bool utf8 = false; // the file was read as UTF-8
};

// Loads the Agregar code table into vanto_ven.produto_agregar: a code already in the
// table updates its row (which keeps its id), a new code is inserted; nothing is
// deleted. The file is one transaction: the table is locked against other sessions'
// writes (another import waits, or is refused after some seconds), then each row is one
// look-up and one write on statements of their own, and all of them are committed at the
// end. A file that is refused (no header, a line too long, a field that does not
// convert, a database error) leaves the table as it was, and its error, which names the
// file and the line, says so.
//
// The import window and `agregar codes import` run it alike: confirm(), then open(),
// then run().
class CodeTableImport
{
public:
    enum class Confirmation { NoFile, NotConfirmed, Confirmed };

    // The checks and the question before an import, through the dialog seam: a name of
    // blanks only is warned "Planilha não informada!", a file that does not exist (or a
    // folder) "Planilha não encontrada!"; then "Confirma a importação da planilha
    // selecionada?" is asked.
    static Confirmation confirm(const QString &name);
    static QString confirmText();

    // Opens file for reading the table named name: FileError naming it when it cannot be
    // opened or is no regular file (a FIFO, a device), which is found before a byte is
    // read and without waiting on it.
    static void open(QFile &file, const QString &name);

    // file is open for reading (open() above) and holds the table named name, in the
    // installation's code page unless it is UTF-8.
    static CodeTableImportResult run(QFile &file, const QString &name);
    // device is open for reading and can seek; fileName names it in errors ("Linha 4: "
    // without one).
    static CodeTableImportResult run(QIODevice &device, const CodePage &codePage, const QString &fileName = {});

private:
    // Writes one row with a code other than 0; true when it updated an existing row.
    static bool write(const CodeTableRow &row);
    static CodeTableImportResult importTable(QIODevice &device, const CodePage &codePage, const QString &fileName);
    // BloqueiaTabela; DatabaseError naming the file when another session holds the table.
    static void lockTable(const QString &fileName);
};

} // namespace agregar
