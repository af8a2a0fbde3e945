#include "ExportFileWriter.h"

#include "ExportFolder.h"
#include "RecordBuilder.h"
#include "RecordEncoder.h"
#include "RecordLayout.h"
#include "RowCursor.h"
#include "session/CodePage.h"
#include "session/Errors.h"

#include <QDir>

namespace agregar {

namespace {

// Records are encoded one by one, to know each one's width in bytes, into one block
// that is written 64 KiB at a time.
constexpr qsizetype kBlockBytes = 64 * 1024;

QString fileErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

class BlockWriter
{
public:
    BlockWriter(QIODevice &device, const CodePage &codePage) : m_device(device), m_encoder(codePage)
    {
        m_bytes.reserve(kBlockBytes + 1024);
    }

    // Returns the record's width in bytes, its line end left out.
    qsizetype append(QStringView record)
    {
        const qsizetype width = m_encoder.append(record, m_bytes);
        m_bytes += "\r\n";
        if (m_bytes.size() >= kBlockBytes)
            flush();
        return width;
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

} // namespace

void ExportFileWriter::nextRow(RowCursor &rows, qint64 written) const
{
    try {
        rows.next();
    } catch (const DatabaseError &error) {
        // The database refused the next row (a value it could not convert, say): say where.
        throw DatabaseError(
            QStringLiteral("%1, record %2: %3").arg(m_layout.fileName).arg(written + 1).arg(error.message()));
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
    report.nominalWidth = m_layout.nominalWidth();

    const RecordBuilder builder(m_layout, rows);
    BlockWriter out(device, m_codePage);
    QString record;
    record.reserve(256);
    for (; !rows.eof(); nextRow(rows, report.records)) {
        CutFields cut = 0;
        try {
            cut = builder.build(record);
        } catch (const ConversionError &error) {
            // Which record of which file: the user must find the row in the host.
            const QString invoice = builder.invoiceNumber();
            throw ConversionError(QStringLiteral("%1, record %2%3, %4")
                                      .arg(m_layout.fileName)
                                      .arg(report.records + 1)
                                      .arg(invoice.isEmpty() ? QString() : QStringLiteral(" (invoice %1)").arg(invoice))
                                      .arg(error.message()));
        }
        const qsizetype width = out.append(record);
        ++report.records;
        if (width != report.nominalWidth) {
            ++report.otherWidthRecords;
            if (report.firstOtherWidth.size() < FileReport::kOtherWidthListed)
                report.firstOtherWidth.append(report.records);
        }
        if (cut)
            noteCutValues(report, cut, m_layout);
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
