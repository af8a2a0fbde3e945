#include "ExportFileWriter.h"

#include "ExportFolder.h"
#include "RecordBuilder.h"
#include "RecordEncoder.h"
#include "RecordLayout.h"
#include "RecordRefusal.h"
#include "RowCursor.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/ShownPath.h"

#include <QDir>

#include <algorithm>

namespace agregar {

namespace {

// Records are encoded one by one, to know each one's width in bytes, into one block
// that is written 64 KiB at a time.
constexpr qsizetype kBlockBytes = 64 * 1024;

QString fileErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(shownPath(path), reason);
}

class BlockWriter
{
public:
    BlockWriter(QIODevice &device, const CodePage &codePage) : m_device(device), m_encoder(codePage)
    {
        m_bytes.reserve(kBlockBytes + 1024);
    }

    // Encodes the record at the end of the block and returns its bytes, valid until
    // endRecord(); its line end follows there.
    QByteArrayView append(QStringView record)
    {
        const qsizetype start = m_bytes.size();
        m_encoder.append(record, m_bytes);
        return QByteArrayView(m_bytes).sliced(start);
    }

    void endRecord()
    {
        m_bytes += "\r\n";
        if (m_bytes.size() >= kBlockBytes)
            flush();
    }

    void flush()
    {
        if (m_bytes.isEmpty())
            return;
        // A device may take part of a block; the write that then fails carries the
        // system's reason (a short write alone says nothing).
        for (qsizetype done = 0; done < m_bytes.size();) {
            const qint64 written = m_device.write(m_bytes.constData() + done, m_bytes.size() - done);
            if (written <= 0)
                throw FileError(m_device.errorString());
            done += written;
        }
        m_total += m_bytes.size();
        m_bytes.resize(0);
    }

    qint64 total() const { return m_total; }

private:
    QIODevice &m_device;
    RecordEncoder m_encoder;
    QByteArray m_bytes;
    qint64 m_total = 0;
};

void noteCutValues(FileReport &report, CutFields cut, const RecordLayout &layout)
{
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        if (!(cut & (CutFields(1) << i)))
            continue;
        ++report.cutValues;
        if (report.firstCutValues.size() < FileReport::kCutValuesListed)
            report.firstCutValues.append({report.records, layout.fields[i].column});
    }
}

int firstField(CutFields fields)
{
    int i = 0;
    while (!(fields & (CutFields(1) << i)))
        ++i;
    return i;
}

// Calls visit with the index and the text of each field of a record whose fields all
// have their width in characters.
template<typename Visit>
void forEachField(const RecordLayout &layout, QStringView record, Visit visit)
{
    qsizetype start = 0;
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const qsizetype width = layout.fields[i].width;
        visit(int(i), record.sliced(start, width));
        start += width;
    }
}

// The character of text at i, with its second half when it is a pair.
QStringView characterAt(QStringView text, qsizetype i)
{
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return text.sliced(i, pair ? 2 : 1);
}

} // namespace

int ExportFileWriter::otherByteWidthField(QStringView record, RecordEncoder &encoder) const
{
    int found = int(m_layout.fields.size()) - 1;
    bool seen = false;
    QByteArray bytes;
    forEachField(m_layout, record, [&](int i, QStringView field) {
        if (!seen && encoder.append(field, bytes) != field.size()) {
            found = i;
            seen = true;
        }
    });
    return found;
}

void ExportFileWriter::noteReplacedCharacters(FileReport &report, QStringView record, QByteArrayView bytes,
                                              RecordEncoder &encoder) const
{
    // A "?" in the file is the record's own unless the record holds fewer.
    if (std::count(bytes.begin(), bytes.end(), '?') == record.count(u'?'))
        return;
    QByteArray encoded;
    forEachField(m_layout, record, [&](int i, QStringView field) {
        for (qsizetype c = 0; c < field.size();) {
            const QStringView character = characterAt(field, c);
            c += character.size();
            if (character.front().unicode() < 0x80)
                continue;
            encoded.resize(0);
            encoder.append(character, encoded);
            if (encoded != "?")
                continue;
            ++report.replacedCharacters;
            if (report.firstReplaced.size() < FileReport::kReplacedListed)
                report.firstReplaced.append(
                    {report.records + 1, m_layout.fields[size_t(i)].column, character.toString()});
        }
    });
}

void ExportFileWriter::nextRow(RowCursor &rows, qint64 written) const
{
    try {
        rows.next();
    } catch (const DatabaseError &error) {
        // The database refused the next row (a value it could not convert, say): say where.
        throw DatabaseError(
            QStringLiteral("%1, registro %2: %3").arg(m_layout.fileName).arg(written + 1).arg(error.message()));
    }
}

ExportFileWriter::ExportFileWriter(const RecordLayout &layout, const CodePage &codePage)
    : m_layout(layout),
      m_codePage(codePage)
{
}

FileReport ExportFileWriter::write(RowCursor &rows, QIODevice &device) const
{
    FileReport report;
    report.fileName = m_layout.fileName;
    report.codePage = m_codePage.name();
    report.nominalWidth = m_layout.nominalWidth();

    const RecordBuilder builder(m_layout, rows);
    BlockWriter out(device, m_codePage);
    // Encodes fields and characters alone, to find which made a record's bytes differ.
    RecordEncoder probe(m_codePage);
    QString record;
    record.reserve(256);
    for (; !rows.eof(); nextRow(rows, report.records)) {
        BuiltFields built;
        try {
            built = builder.build(record);
        } catch (const ConversionError &error) {
            // Which record of which file: the user must find the row in the host.
            const QString invoice = builder.invoiceNumber();
            throw ConversionError(QStringLiteral("%1, registro %2%3, %4")
                                      .arg(m_layout.fileName)
                                      .arg(report.records + 1)
                                      .arg(invoice.isEmpty() ? QString() : QStringLiteral(" (nota %1)").arg(invoice))
                                      .arg(error.message()));
        }
        // A record that does not fit its layout would shift or misstate every field
        // after it: the run stops before any file of it replaces an earlier one.
        if (built.misfit)
            throw RecordRefusal::misfit(m_layout, builder, report.records + 1, firstField(built.misfit));
        const QByteArrayView bytes = out.append(record);
        if (bytes.size() != report.nominalWidth) {
            const int field = otherByteWidthField(record, probe);
            QByteArray fieldBytes;
            probe.append(builder.fieldText(field), fieldBytes);
            throw RecordRefusal::otherByteWidth(m_layout, builder, report.records + 1, field, fieldBytes.size(),
                                                m_codePage.name());
        }
        if (bytes.contains('?'))
            noteReplacedCharacters(report, record, bytes, probe);
        out.endRecord();
        ++report.records;
        if (built.cut)
            noteCutValues(report, built.cut, m_layout);
        if (m_recordsWritten && report.records % kProgressEvery == 0)
            m_recordsWritten(report.records);
    }
    out.flush();
    report.bytes = out.total();
    if (m_recordsWritten)
        m_recordsWritten(report.records);
    return report;
}

FileReport ExportFileWriter::writeInto(RowCursor &rows, ExportFolder &folder) const
{
    const QString path = folder.finalPath(m_layout.fileName);
    QIODevice &file = folder.create(m_layout.fileName);
    FileReport report;
    try {
        report = write(rows, file);
    } catch (const FileError &error) {
        throw FileError(fileErrorText(path, error.message()));
    }
    report.path = path;
    return report;
}

} // namespace agregar
