/*
 * Gives a paged device the report's page layout, throwing Error with the report's name if the
 * device refuses it, then has the report paint its pages there.
 */
#include "PagedReport.h"

#include "session/Errors.h"

#include <QPagedPaintDevice>

namespace agregar {

PagedReport::~PagedReport() = default;

void printReport(PagedReport &report, QPagedPaintDevice &device)
{
    if (!device.setPageLayout(report.pageLayout()))
        throw Error(
            QStringLiteral("O formato de página de \"%1\" não é válido neste dispositivo.").arg(report.documentName()));
    report.generate(device);
}

} // namespace agregar
