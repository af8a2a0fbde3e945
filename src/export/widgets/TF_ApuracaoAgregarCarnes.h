#pragma once

#include "export/ExportEngine.h"

#include <QDialog>

class QLabel;
class QToolButton;

namespace agregar {

class EmpresaLookupBox;
class FileGroupsBox;
class FolderEdit;
class NullableDateEdit;
class WaitingPanel;

// The export window "Exportação Arquivo Agregar Carnes RS": the company, the period, the
// folder and the file groups of an Agregar export, and the button that runs it. The
// run is the export engine's; the window reads its controls into the run's input,
// shows the run's texts on its waiting panel and opens the mapping window when the run
// hands over products without an Agregar code.
class TF_ApuracaoAgregarCarnes : public QDialog
{
    Q_OBJECT

public:
    explicit TF_ApuracaoAgregarCarnes(QWidget *parent = nullptr);
    ~TF_ApuracaoAgregarCarnes() override;

    void FormShow();
    void btnExportarClick();
    void btnSairClick();
    void cxbtneditSalvarPropertiesButtonClick();
    // The hand-off: the mapping window on the products of key list 2, modal.
    void ConfigurarProdutosSemCodigo(const HandOffRequest &request);

    // What the controls hold, as the run takes it.
    ExportInput input() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    QWidget *buildToolBar();
    void focus(ExportControl control);

    QToolButton *m_btnExportar = nullptr;
    QToolButton *m_btnSair = nullptr;
    EmpresaLookupBox *m_cxlkcomboEmpresa = nullptr;
    NullableDateEdit *m_cxDataInicial = nullptr;
    NullableDateEdit *m_cxDataFinal = nullptr;
    FolderEdit *m_cxbtneditSalvar = nullptr;
    FileGroupsBox *m_cxchkgroupArquivos = nullptr;
    WaitingPanel *m_pnlGerandoArquivo = nullptr;
};

// The most recently created export window; null when none is left.
extern TF_ApuracaoAgregarCarnes *F_ApuracaoAgregarCarnes;

} // namespace agregar
