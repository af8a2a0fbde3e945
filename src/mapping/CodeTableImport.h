#pragma once

#include <QIODevice>

namespace agregar {

class CodePage;
struct CodeTableRow;

// What an import did.
struct CodeTableImportResult
{
    int rows = 0;       // data rows read and converted
    int updated = 0;
    int inserted = 0;
    int skipped = 0;    // rows whose code is 0
    bool utf8 = false;  // the file was read as UTF-8
};

// Loads the Agregar code table into vanto_ven.produto_agregar: a code already in the
// table updates its row (which keeps its id), a new code is inserted; nothing is
// deleted. Each row is one look-up and one write on statements of their own, the write
// committed by itself, so a row that fails (a field that does not convert, a database
// error) stops the import with its error and leaves the rows before it written.
class CodeTableImport
{
public:
    // device is open for reading.
    static CodeTableImportResult run(QIODevice &device, const CodePage &codePage);
    static CodeTableImportResult run(QIODevice &device);

    // Writes one row with a code other than 0; true when it updated an existing row.
    static bool write(const CodeTableRow &row);
};

} // namespace agregar
