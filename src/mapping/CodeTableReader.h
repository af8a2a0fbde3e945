#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace agregar {

class CodePage;

// Reads the Agregar code table as the user saves it from the state's spreadsheet: a
// header line, then one line per code up to the end of the file or the first empty
// line (lines end in CR LF or LF). Fields are separated by ";" and by any character
// below code 32; double quotes are deleted and do not protect a ";".
//
// Files saved on this platform are often UTF-8: when the bytes are valid UTF-8 and hold
// non-ASCII text they are read as UTF-8 (a byte-order mark is dropped), otherwise in the
// installation's single-byte code page.
class CodeTableReader
{
public:
    static constexpr int kFieldCount = 8;

    // Reads the whole of device, which must be open for reading; FileError when it
    // cannot be read. The header line is dropped.
    CodeTableReader(QIODevice &device, const CodePage &codePage);

    // The next row's eight fields; false at the end of the table.
    bool next(QStringList &fields);
    // The line of the file the last row came from (the header is line 1).
    int lineNumber() const { return m_lineNumber; }
    bool readAsUtf8() const { return m_utf8; }

    // The eight fields of one line, without double quotes; missing ones are empty.
    static QStringList splitFields(QStringView line);
    // The file's text; utf8 tells which decoding was chosen.
    static QString decode(const QByteArray &bytes, const CodePage &codePage, bool *utf8 = nullptr);

private:
    QString m_text;
    qsizetype m_position = 0;
    int m_lineNumber = 0;
    bool m_utf8 = false;
    bool m_ended = false;

    bool readLine(QStringView &line);
};

} // namespace agregar
