#pragma once

#include "session/CodePage.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace agregar {

// Reads the Agregar code table as the user saves it from the state's spreadsheet: the
// header line the layout sheet prints, then one line per code up to the end of the file
// or the first empty line. A line ends in CR LF, LF or CR alone (the CSV of Excel for
// Mac), and is at most kMaxLineBytes long. Fields are separated by ";" and by any other
// character below code 32; double quotes are deleted and do not protect a ";".
//
// Files saved on this platform are often UTF-8: when the table's bytes are valid UTF-8
// and hold non-ASCII text they are read as UTF-8 (a byte-order mark is dropped),
// otherwise in the installation's single-byte code page. A UTF-16 or UTF-32 file (its
// byte-order mark tells) is refused, naming its encoding.
//
// The file is read as a stream, a line at a time: first until the decoding is chosen
// (its first line that is not UTF-8, or the table's end), then row by row; memory does
// not grow with the file. Errors name the file and the line.
class CodeTableReader
{
public:
    static constexpr int kFieldCount = 8;
    // Far above any row of the table (its text columns hold some 200 characters in all);
    // a longer line is no row of it.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024;

    // device is open for reading and can seek (a regular file or a buffer); fileName
    // names it in errors, which then read "tabela.csv, linha 4: ...". Reads as far as
    // the choice of decoding needs and checks the header line. Throws FileError
    // when the device cannot be read (naming the line), holds UTF-16 or UTF-32 text,
    // cannot seek, holds a line longer than kMaxLineBytes, or does not begin with the
    // header (headerMatches()).
    CodeTableReader(QIODevice &device, const CodePage &codePage, const QString &fileName = {});

    // The next row's eight fields; false at the end of the table. FileError when the
    // device cannot be read or the line is longer than kMaxLineBytes.
    bool next(QStringList &fields);
    // The line of the file the last row came from (the header is line 1).
    int lineNumber() const { return m_lineNumber; }
    bool readAsUtf8() const { return m_utf8; }

    // The eight fields of one line, without double quotes; missing ones are empty.
    static QStringList splitFields(QStringView line);
    // Whether line is the header the layout sheet prints: its eight names in their
    // order, compared without regard to case, accents and surrounding blanks; fields
    // after the eighth, if any, are empty.
    static bool headerMatches(QStringView line);
    // Text in the reader's choice of decoding; utf8 tells which one was chosen.
    static QString decode(const QByteArray &bytes, const CodePage &codePage, bool *utf8 = nullptr);

private:
    // The device's lines as bytes, without their line ends.
    class Lines
    {
    public:
        Lines(QIODevice &device, const QString &fileName);
        // false at the end of the device. FileError for a line longer than
        // kMaxLineBytes, read no further than that.
        bool next(QByteArray &line);
        int count() const { return m_count; }

    private:
        QIODevice &m_device;
        QString m_fileName;
        QByteArray m_chunk;
        qsizetype m_position = 0;
        bool m_ended = false;
        bool m_afterCr = false; // the last line ended in a CR: an LF next is part of it
        int m_count = 0;
    };

    // All the fields of one line, as splitFields() takes them.
    static QStringList allFields(QStringView line);
    // The next line of the table, decoded; false at the end.
    bool readLine(QString &line);
    // Whether the table's lines are UTF-8 with non-ASCII text, read as far as that shows.
    bool tableIsUtf8(QIODevice &device);

    CodePage m_codePage;
    QString m_fileName;
    Lines m_lines;
    int m_lineNumber = 0;
    bool m_utf8 = false;
    bool m_ended = false;
};

} // namespace agregar
