#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace agregar {

// A report the preview window shows and prints: fixed pages painted in the report's
// page layout on any paged device (the preview's printer, a real printer, a PDF file).
class PagedReport
{
public:
    virtual ~PagedReport();

    // The report's own name: the print job's, the PDF's title.
    virtual QString documentName() const = 0;
    virtual QPageLayout pageLayout() const = 0;
    // One generation: the report's before-print step, then every page painted on
    // device, which already has the report's page layout.
    virtual void generate(QPagedPaintDevice &device) = 0;
};

// Gives device the report's page layout and generates the report on it.
void printReport(PagedReport &report, QPagedPaintDevice &device);

} // namespace agregar
