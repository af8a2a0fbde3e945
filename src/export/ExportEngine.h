#pragma once

#include "ExportInput.h"
#include "ExportOutcome.h"
#include "session/CodePage.h"

#include <QDate>
#include <functional>
#include <optional>

namespace agregar {

class ExportProgress;

// What the mapping window needs when the run hands over to it: key list chave already
// holds the products without code.
struct HandOffRequest
{
    double codigoEmpresa = 0;
    QDate dataInicial;
    QDate dataFinal;
    qint32 chave = 0;
};

// The export run behind the Export button, without any widget: the input checks, the
// confirmation, the two product checks, the six files in their order and the end
// message. Every message goes through the dialog seam; the panel texts go to an
// ExportProgress. All statements run on the main connection of Global_Library.
//
// The files of a run are moved into the folder together, once all of them are written:
// the folder holds one run's set. The moves of a run killed between them are completed
// by the next run when it takes the folder, which says so in an information box.
// Database and file errors, and a record that does not fit its layout (RecordRefused),
// are not caught: they leave run() after the panel has been hidden, with the folder as
// it was and no end message.
class ExportEngine
{
public:
    using HandOff = std::function<void(const HandOffRequest &)>;

    explicit ExportEngine(ExportProgress *progress = nullptr);

    // Opens the mapping window on the request's key list and returns when it closes.
    // Without one, a Yes to the code question still fills the key list.
    void setHandOff(HandOff handOff) { m_handOff = std::move(handOff); }
    // The folder looked at before the confirmation: one that does not exist is offered to
    // be created, one that is no folder or takes no files is refused, each with the focus
    // on the folder field. Without it such a folder fails the run when it is opened.
    void setFolderCheck(bool check) { m_folderCheck = check; }
    // The files' code page; the installation's unless set, which the run checks first.
    void setCodePage(const CodePage &codePage) { m_codePage = codePage; }

    ExportOutcome run(const ExportInput &input);

    // The products of the input's company and period without a usable Agregar code, as
    // the code check finds them; asks nothing and changes nothing. The command line lists
    // them also when a raw material stopped the run before that check.
    static QList<CheckedProduct> productsWithoutCode(const ExportInput &input);

private:
    bool inputAccepted(const ExportInput &input, ExportOutcome &outcome) const;
    bool folderAccepted(const ExportInput &input, ExportOutcome &outcome) const;
    bool rawMaterialsPass(const ExportInput &input, ExportOutcome &outcome);
    bool codesPass(const ExportInput &input, ExportOutcome &outcome);
    void configurarProdutosSemCodigo(const ExportInput &input, const ExportOutcome &outcome);
    void writeFiles(const ExportInput &input, ExportOutcome &outcome);

    ExportProgress *m_progress; // never null
    HandOff m_handOff;
    std::optional<CodePage> m_codePage;
    bool m_folderCheck = false;
};

} // namespace agregar
