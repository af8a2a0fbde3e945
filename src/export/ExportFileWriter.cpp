#include "ExportFileWriter.h"

#include "RecordBuilder.h"
#include "RecordEncoder.h"
#include "RecordLayout.h"
#include "RowCursor.h"
#include "session/CodePage.h"
#include "session/Errors.h"

#include <QDir>
#include <QSaveFile>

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
        const qint64 written = m_device.write(m_bytes);
        if (written != m_bytes.size())
            throw FileError(m_device.errorString());
        m_total += written;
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

ExportFileWriter::ExportFileWriter(const RecordLayout &layout, const CodePage &codePage)
    : m_layout(layout), m_codePage(codePage)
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
    for (; !rows.eof(); rows.next()) {
        const CutFields cut = builder.build(record);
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

FileReport ExportFileWriter::writeFile(RowCursor &rows, const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(fileErrorText(path, file.errorString()));
    FileReport report;
    try {
        report = write(rows, file);
    } catch (const FileError &error) {
        throw FileError(fileErrorText(path, error.message()));
    }
    // commit() flushes, closes and renames; on failure it removes the temporary file.
    if (!file.commit())
        throw FileError(fileErrorText(path, file.errorString()));
    report.path = path;
    return report;
}

} // namespace agregar
