#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace agregar {

// The import window "Importação Produtos AGREGAR Carnes RS": loads the Agregar code
// table from the spreadsheet saved as a semicolon-separated file, then has the open
// product mapping window search again. Held in F_ProdutoAgregarImportacao while it
// exists.
class TF_ProdutoAgregarImportacao : public QDialog
{
    Q_OBJECT

public:
    explicit TF_ProdutoAgregarImportacao(QWidget *parent = nullptr);
    ~TF_ProdutoAgregarImportacao() override;

    QLineEdit *ed_Arquivo() const { return m_ed_Arquivo; }

    void btnArquivoClick();
    void btnImportarClick();

private:
    QToolButton *m_B_Sair = nullptr;
    QToolButton *m_btnImportar = nullptr;
    QLineEdit *m_ed_Arquivo = nullptr;
    QToolButton *m_btnArquivo = nullptr;
    QLabel *m_pnlImportandoArquivo = nullptr;
};

extern TF_ProdutoAgregarImportacao *F_ProdutoAgregarImportacao;

} // namespace agregar
