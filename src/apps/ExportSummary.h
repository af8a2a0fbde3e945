#pragma once

#include "export/ExportOutcome.h"

#include <QString>

namespace agregar {

// What `agregar export` prints on stdout about the files of a run: one line for each
// file written, with its records and bytes and the values cut to fit their field,
// followed by one naming the characters its code page lacks when it has any; then one
// line for each earlier file that the run removed because its file had no records.
QString exportSummary(const ExportOutcome &outcome);

} // namespace agregar
