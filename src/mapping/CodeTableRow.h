#pragma once

#include <QString>
#include <QStringList>

namespace agregar {

// One row of the code table, converted field by field in file order.
struct CodeTableRow
{
    double id_produto = 0;     // ID: must convert, not written (the database keeps its own ids)
    double codigo_produto = 0; // Código: codigo_agregar, the match key; 0 skips the row
    QString vdescricao;
    QString vespecie;
    QString vtipo;
    double v_aliquota = 0;
    QString vsexo;
    double v_pauta = 0;

    // Converts the eight fields of the file's line lineNumber; ConversionError naming
    // the file, the line and the field at the first one that does not convert. The ID
    // must be a finite number (no NaN, no infinity); the code is plain digits (no sign,
    // exponent, separator or decimals), so a whole number, 0 or positive.
    static CodeTableRow fromFields(const QStringList &fields, int lineNumber, const QString &fileName = {});

    // Upper case by the locale (accented letters too), then without leading and
    // trailing blanks.
    static QString text(const QString &field);
    // Read with "," as the decimal separator, else with "."; no thousands separator.
    static double decimal(const QString &field);
};

// The field names of the layout sheet, in file order.
const QStringList &codeTableHeaders();

// Where in the table a message points: "tabela.csv, linha 4", or "Linha 4" for a table
// without a file name.
QString codeTablePlace(const QString &fileName, int lineNumber);

} // namespace agregar
