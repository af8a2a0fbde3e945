#include "PdfReport.h"

#include "PagedReport.h"
#include "session/Errors.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace agregar {

void writeReportPdf(PagedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    {
        // The writer finishes the document when the report's painter ends; it must be gone
        // before the file is committed.
        QPdfWriter writer(&file);
        writer.setTitle(report.documentName());
        writer.setCreator(QStringLiteral("agregar"));
        printReport(report, writer);
    }
    if (!file.commit())
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

} // namespace agregar
