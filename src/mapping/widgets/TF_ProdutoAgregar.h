#pragma once

#include "mapping/LayoutSheet.h"
#include "session/Query.h"

#include <QDialog>
#include <QPersistentModelIndex>
#include <QVariant>

class QGroupBox;
class QToolButton;

namespace agregar {

class CodigoAgregarDelegate;
class EmpresaLookupBox;
class NullableDateEdit;
class ProdutoAgregarModel;
class ProdutosGrid;

// The product mapping window "Configuração Produtos AGREGAR-RS": a company's products
// of a period with their Agregar codes; a code is set by typing it in its cell or by
// picking it in the search dialog, and cleared by emptying the cell. The database
// changes only through the window's own statements, each taking effect at once; the
// changed row is then read again.
//
// While it exists the window is held in F_ProdutoAgregar; there is at most one. A
// caller may open it on a key list of products instead (openOnKeyList).
class TF_ProdutoAgregar : public QDialog
{
    Q_OBJECT

public:
    // Runs the creation step (company list, current company, the server's month);
    // throws when a mapping window exists already or a statement fails.
    explicit TF_ProdutoAgregar(QWidget *parent = nullptr);
    ~TF_ProdutoAgregar() override;

    // The warning when a code typed in the grid is not in the code table.
    static QString codigoInexistente(const QString &codigo);

    EmpresaLookupBox *ComboEmpresa() const { return m_ComboEmpresa; }
    NullableDateEdit *cxDataInicial() const { return m_cxDataInicial; }
    NullableDateEdit *cxDataFinal() const { return m_cxDataFinal; }
    ProdutosGrid *grd_Produtos() const { return m_grd_Produtos; }
    ProdutoAgregarModel *produtos() const { return m_produtos; }

    // The search with the company and period shown. False when the period is refused:
    // its message is shown, the focus goes to the start date, the list is unchanged.
    bool B_LocalizaClick();
    // Shows the company and period and lists only the products in key list chave of
    // VANTO.CLAUSULA_IN, now and at every later search; false as B_LocalizaClick.
    bool openOnKeyList(double codigoEmpresa, const QDate &dataInicial, const QDate &dataFinal, qint32 chave);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void FormCreate();
    void B_ImportaClick();
    void B_AlteraClick();
    void codigoAgregarEditado(const QPersistentModelIndex &row, const QString &codigo);
    void pesquisarCodigo(const QModelIndex &row);
    void releLinha(int row);

    Query m_Q_Produtos;
    // The import layout sheet; kept while the window lives, so the logo is read once.
    LayoutSheet m_ppLayout;
    QToolButton *m_B_Sair = nullptr;
    QToolButton *m_B_Localiza = nullptr;
    QToolButton *m_B_Importa = nullptr;
    QToolButton *m_B_Altera = nullptr;
    QGroupBox *m_gbProdutos = nullptr;
    EmpresaLookupBox *m_ComboEmpresa = nullptr;
    NullableDateEdit *m_cxDataInicial = nullptr;
    NullableDateEdit *m_cxDataFinal = nullptr;
    ProdutosGrid *m_grd_Produtos = nullptr;
    CodigoAgregarDelegate *m_codigoDelegate = nullptr;
    ProdutoAgregarModel *m_produtos = nullptr;
};

// The open product mapping window; null when there is none.
extern TF_ProdutoAgregar *F_ProdutoAgregar;

} // namespace agregar
