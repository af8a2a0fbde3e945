#pragma once

#include "ExportInput.h"
#include "FileReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace agregar {

// A product (or raw material) that one of the product checks found.
struct CheckedProduct
{
    QString codigoProduto;
    QString descricaoProduto;
    QVariant sequencialProduto; // null for a raw material without product
    QVariant codigoAgregar;     // the code check's: the unusable code as stored, or null
};

// How a run ended. Database and file errors and refused records are not an ending: they
// leave run() as exceptions, and the folder is as it was.
struct ExportOutcome
{
    enum class Ending {
        InputRefused,    // a check of the input failed; `focus` names its control
        NotConfirmed,    // No to the confirmation
        RawMaterialStop, // a raw material without product; `rawMaterials` lists them
        CodesMissing,    // products without Agregar code, No to the question
        HandedOff,       // Yes to that question: the key list is set, the hook ran
        NoFiles,         // no query had rows
        FilesWritten,
    };

    Ending ending = Ending::InputRefused;
    ExportControl focus = ExportControl::None;
    // The run's file counter: files written, or -1 after the hand-off.
    int counter = 0;
    QList<FileReport> files;
    // Paths of earlier files that the run removed: their checked file had no records.
    QStringList removedFiles;
    QList<CheckedProduct> rawMaterials;
    QList<CheckedProduct> productsWithoutCode;
};

} // namespace agregar
