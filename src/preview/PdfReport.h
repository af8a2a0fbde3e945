#pragma once

#include <QString>

namespace agregar {

class PagedReport;

// Generates report once into a PDF file at path, titled with the report's document name.
// The file appears whole or not at all: an earlier file of that name stays as it was
// when anything fails. Throws FileError with the system's message and the path when the
// file cannot be written.
void writeReportPdf(PagedReport &report, const QString &path);

} // namespace agregar
