#include "PagedReport.h"

#include "session/Errors.h"

#include <QPagedPaintDevice>

namespace agregar {

PagedReport::~PagedReport() = default;

void printReport(PagedReport &report, QPagedPaintDevice &device)
{
    if (!device.setPageLayout(report.pageLayout()))
        throw Error(
            QStringLiteral("The page layout of \"%1\" is not valid on this device.").arg(report.documentName()));
    report.generate(device);
}

} // namespace agregar
