#include "ExportFileWriter.h"

#include "RecordBuilder.h"
#include "RecordLayout.h"
#include "RowCursor.h"
#include "session/CodePage.h"
#include "session/Errors.h"

#include <QDir>
#include <QSaveFile>

namespace agregar {

namespace {

// Records are gathered into one text block and encoded and written a block at a time,
// so the per-record cost is building the record and nothing else.
constexpr qsizetype kBlockChars = 64 * 1024;

QString fileErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

class BlockWriter
{
public:
    BlockWriter(QIODevice &device, const CodePage &codePage) : m_device(device), m_codePage(codePage)
    {
        m_text.reserve(kBlockChars + 1024);
        m_bytes.reserve(kBlockChars + 1024);
    }

    void append(const QString &record)
    {
        m_text += record;
        m_text += u"\r\n";
        if (m_text.size() >= kBlockChars)
            flush();
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        m_bytes.resize(0);
        m_codePage.encodeInto(m_text, m_bytes);
        m_text.resize(0);
        const qint64 written = m_device.write(m_bytes);
        if (written != m_bytes.size())
            throw FileError(m_device.errorString());
        m_total += written;
    }

    qint64 total() const { return m_total; }

private:
    QIODevice &m_device;
    const CodePage &m_codePage;
    QString m_text;
    QByteArray m_bytes;
    qint64 m_total = 0;
};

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
        builder.build(record);
        out.append(record);
        ++report.records;
        if (record.size() != report.nominalWidth) {
            ++report.otherWidthRecords;
            if (report.firstOtherWidth.size() < FileReport::kOtherWidthListed)
                report.firstOtherWidth.append(report.records);
        }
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
