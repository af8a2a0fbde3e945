#pragma once

#include "session/Query.h"
#include "support/FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>

// The Agregar code table as the import takes it in, a spreadsheet saved as CSV, and as
// the database keeps it.
namespace agregar::test::CodeTableFile {

// The spreadsheet's header line, in windows-1252.
inline const QByteArray kHeader = "ID;C\xf3"
                                  "digo;Descri\xe7\xe3o;Esp\xe9"
                                  "cie;Tipo;Al\xed"
                                  "quota;Sexo;Pauta\r\n";

// Writes bytes as tabela.csv in folder; its path, empty when it could not be written.
inline QString write(const QString &folder, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(QStringLiteral("tabela.csv"));
    return writeFile(path, bytes) ? path : QString();
}

// The table's rows as stored, "code|description", in code order.
inline QStringList storedRows()
{
    Query query;
    query.setSql(
        QStringLiteral("select codigo_agregar, descricao from vanto_ven.produto_agregar order by codigo_agregar"));
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next())
        rows.append(query.value(0).toString() + u'|' + query.value(1).toString());
    return rows;
}

} // namespace agregar::test::CodeTableFile
