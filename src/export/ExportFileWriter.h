#pragma once

#include "FileReport.h"
#include "session/CodePage.h"

#include <QString>
#include <functional>

class QIODevice;

namespace agregar {

class ExportFolder;
class RecordEncoder;
class RowCursor;
struct RecordLayout;

// Writes the rows of a cursor, from its current row to its end, as the fixed-width
// records of a layout: each record followed by CR LF, in a single-byte code page, no
// byte-order mark. A record that does not fit its layout, in characters or in bytes,
// throws RecordRefused naming the file, the record, the field and the value.
class ExportFileWriter
{
public:
    // Called with the number of records written so far after every kProgressEvery
    // records, and once at the end: often enough for a long file to show it is alive,
    // rarely enough that a panel's repaint costs nothing against the writing.
    using RecordsWritten = std::function<void(qint64)>;
    static constexpr qint64 kProgressEvery = 5000;

    ExportFileWriter(const RecordLayout &layout, const CodePage &codePage);

    void setRecordsWritten(RecordsWritten callback) { m_recordsWritten = std::move(callback); }

    // Into an open device; a failing write throws FileError.
    FileReport write(RowCursor &rows, QIODevice &device) const;

    // Into the run's folder, as the layout's file: the records go to a temporary file
    // there that the folder moves in when the run's set is committed. Throws FileError
    // with the file's final path and the system's message.
    FileReport writeInto(RowCursor &rows, ExportFolder &folder) const;

private:
    void nextRow(RowCursor &rows, qint64 written) const;
    // The first field of a record, every field of its width in characters, that takes
    // another number of bytes in the code page.
    int otherByteWidthField(QStringView record, RecordEncoder &encoder) const;
    // Notes the characters of the record, report.records + 1, written as "?".
    void noteReplacedCharacters(FileReport &report, QStringView record, QByteArrayView bytes,
                                RecordEncoder &encoder) const;

    const RecordLayout &m_layout;
    CodePage m_codePage;
    RecordsWritten m_recordsWritten;
};

} // namespace agregar
