#pragma once

#include "export/ExportOutcome.h"

#include <QString>

namespace agregar {

// What `agregar export` prints on stdout about the files of a run: one line for each
// file written, with its records and bytes, the records of another width than the
// layout's and the values cut to fit their field; then one line for each earlier file
// that the run removed because its file had no records.
QString exportSummary(const ExportOutcome &outcome);

} // namespace agregar
