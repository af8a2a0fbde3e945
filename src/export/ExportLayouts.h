#pragma once

#include "RecordLayout.h"

#include <array>

namespace agregar {

// The six Agregar files, in the order a run writes them.
enum class ExportFile { Empresas, ProdFrig, NotasEnt, NotasEn1, NotasSai, NotasSa1 };

inline constexpr std::array<ExportFile, 6> kAllExportFiles{ExportFile::Empresas, ExportFile::ProdFrig,
                                                           ExportFile::NotasEnt, ExportFile::NotasEn1,
                                                           ExportFile::NotasSai, ExportFile::NotasSa1};

// The record layout of a file; its fileName is the file's fixed upper-case name.
const RecordLayout &exportLayout(ExportFile file);

} // namespace agregar
