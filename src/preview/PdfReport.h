#pragma once

#include <QString>

namespace agregar {

class PagedReport;

// Generates report once into a PDF file at path, titled with the report's document name.
// The file appears whole or not at all: an earlier file of that name stays as it was
// when anything fails, a write the system refuses part-way (a full disk) included.
// Throws FileError with the system's message and the path when the file cannot be
// written, and before generating anything when path is a symbolic link, a folder, a
// device or any other non-regular file, which is neither written through nor replaced.
void writeReportPdf(PagedReport &report, const QString &path);

} // namespace agregar
