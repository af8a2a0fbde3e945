#include "PdfReport.h"

#include "PagedReport.h"
#include "session/Errors.h"
#include "session/SystemFiles.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace agregar {

namespace {

// What the PDF writer writes, handed to the file in blocks, each in full. The writer
// looks at no write's result and the save file only at the writes that fail outright:
// a write the system takes in part (the disk is full after some bytes) is repeated for
// the rest, so that the system fails it and says why. The first failure is kept.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QFileDevice &file) : m_file(file) { open(QIODevice::WriteOnly); }

    // Writes what is held back; the first failure's message, if any.
    QString finish()
    {
        drain();
        return m_failure;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_failure.isEmpty())
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kBlock)
            drain();
        return m_failure.isEmpty() ? size : -1;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;

    void drain()
    {
        qsizetype done = 0;
        while (m_failure.isEmpty() && done < m_pending.size()) {
            const qint64 written = m_file.write(m_pending.constData() + done, m_pending.size() - done);
            if (written <= 0)
                m_failure = m_file.errorString();
            else
                done += written;
        }
        m_pending.clear();
    }

    QFileDevice &m_file;
    QByteArray m_pending;
    QString m_failure;
};

} // namespace

void writeReportPdf(PagedReport &report, const QString &path)
{
    // QSaveFile would write through a link into the file it points at, and cannot
    // replace a device or a folder.
    if (const auto what = SystemFiles::notRegularFile(path))
        throw FileError(
            QStringLiteral("%1 é %2; um relatório só substitui arquivos comuns e não gravou nada.").arg(path, *what));
    QSaveFile file(path);
    // Unbuffered: each write reaches the system at once and its failure shows there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    WholeWrites out(file);
    {
        // The writer finishes the document when the report's painter ends; it must be gone
        // before the file is committed.
        QPdfWriter writer(&out);
        writer.setTitle(report.documentName());
        writer.setCreator(QStringLiteral("agregar"));
        printReport(report, writer);
    }
    // A full disk may show only when the data reach it. The save file removes its
    // temporary file when it goes without a commit; the earlier file stays.
    if (const QString failure = out.finish(); !failure.isEmpty())
        throw FileError(QStringLiteral("%1: %2").arg(path, failure));
    if (const auto failure = SystemFiles::syncToDisk(file))
        throw FileError(QStringLiteral("%1: %2").arg(path, *failure));
    if (!file.commit())
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

} // namespace agregar
