/*
 * A dialog for linking products to Agregar codes. buildWindow lays out the toolbar, the company
 * lookup, the date range and the product grid. FormCreate loads the companies and sets the period
 * to the current month of the server date. B_LocalizaClick checks the period, binds the company
 * and dates into m_Q_Produtos and fills ProdutoAgregarModel; openOnKeyList runs the same search
 * limited to a CLAUSULA_IN key list. A code typed in the grid reaches codigoAgregarEditado through
 * a queued call and is written through CodeMapping, then re-read, while the editor's search button
 * picks an id in F_PesquisaGlobal7 that is written the same way.
 */
#include "TF_ProdutoAgregar.h"

#include "BandedHeaderView.h"
#include "CodigoAgregarDelegate.h"
#include "EmpresaLookupBox.h"
#include "ProdutosGrid.h"
#include "TF_ProdutoAgregarImportacao.h"
#include "mapping/CodeMapping.h"
#include "mapping/MappingQueries.h"
#include "mapping/ProdutoAgregarModel.h"
#include "preview/widgets/TCF_PreviewXE.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/Dialogs.h"
#include "session/Errors.h"
#include "session/PeriodCheck.h"
#include "session/Rotinas7.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/NullableDateEdit.h"
#include "session/widgets/ToolButtons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace agregar {

// Set at the end of the constructor and cleared by the destructor; while it is non-null, a second
// window refuses to open.
TF_ProdutoAgregar *F_ProdutoAgregar = nullptr;

namespace {
// The left band stands over the host system's own product columns.
const QString kBandaSistema = QStringLiteral("ERP");
const QString kBandaAgregar = QStringLiteral("Agregar");
} // namespace

TF_ProdutoAgregar::TF_ProdutoAgregar(QWidget *parent) : QDialog(parent)
{
    // Thrown before anything is built, so the window already open stays the only one.
    if (F_ProdutoAgregar)
        throw Error(QStringLiteral("Uma janela de configuração de produtos já está aberta."));
    setObjectName(QStringLiteral("F_ProdutoAgregar"));
    setWindowTitle(QStringLiteral("Configuração Produtos AGREGAR-RS"));
    buildWindow();
    FormCreate();
    // Assigned last: if buildWindow or FormCreate throws, the global stays null and a later window
    // can still open.
    F_ProdutoAgregar = this;
}

TF_ProdutoAgregar::~TF_ProdutoAgregar()
{
    if (F_ProdutoAgregar == this)
        F_ProdutoAgregar = nullptr;
    // An editor still open commits as the grid goes: nothing of this window may handle it.
    disconnect(m_produtos, nullptr, this, nullptr);
}

void TF_ProdutoAgregar::buildWindow()
{
    resize(772, 557);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    m_B_Sair = makeToolButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                              QStringLiteral("Fechar a janela"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_B_Localiza = makeToolButton(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                  QStringLiteral("Localiza um registro"),
                                  style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_B_Importa = makeToolButton(this, QStringLiteral("B_Importa"), QStringLiteral("&Importar Produtos Secretaria"),
                                 QStringLiteral("Importar Produtos da planilha da Secretaria RS "),
                                 style()->standardIcon(QStyle::SP_DialogOpenButton));
    toolbar->addWidget(m_B_Sair);
    toolbar->addWidget(m_B_Localiza);
    m_B_Altera = makeToolButton(this, QStringLiteral("B_Altera"), QStringLiteral("&Layout Importação Produtos"),
                                QStringLiteral("Layout Importação Produtos"),
                                style()->standardIcon(QStyle::SP_FileDialogInfoView));
    toolbar->addWidget(m_B_Importa);
    toolbar->addWidget(m_B_Altera);
    // "&Localiza" and "&Layout Importação Produtos" share Alt+L: it searches.
    keepFirstMnemonics({m_B_Sair, m_B_Localiza, m_B_Importa, m_B_Altera});

    m_gbProdutos = new QGroupBox(QStringLiteral(" Produtos Com Movimentação no Período "), this);
    m_gbProdutos->setObjectName(QStringLiteral("gbProdutos"));
    m_gbProdutos->setStyleSheet(QStringLiteral("QGroupBox#gbProdutos { font-weight: bold; }"));

    m_ComboEmpresa = new EmpresaLookupBox(m_gbProdutos);
    m_ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    m_cxDataInicial = new NullableDateEdit(m_gbProdutos);
    m_cxDataInicial->setObjectName(QStringLiteral("cxDataInicial"));
    m_cxDataFinal = new NullableDateEdit(m_gbProdutos);
    m_cxDataFinal->setObjectName(QStringLiteral("cxDataFinal"));
    auto *labelEmpresa = new QLabel(QStringLiteral("Emp&resa"), m_gbProdutos);
    labelEmpresa->setBuddy(m_ComboEmpresa);
    auto *labelPeriodo = new QLabel(QStringLiteral("Período"), m_gbProdutos);
    labelPeriodo->setBuddy(m_cxDataInicial);
    auto *labelA = new QLabel(QStringLiteral("a"), m_gbProdutos);
    labelA->setBuddy(m_cxDataFinal);

    m_produtos = new ProdutoAgregarModel(this);
    m_grd_Produtos = new ProdutosGrid(m_gbProdutos);
    m_grd_Produtos->setObjectName(QStringLiteral("grd_Produtos"));
    auto *header = new BandedHeaderView(m_grd_Produtos);
    header->setObjectName(QStringLiteral("view_Produtos"));
    m_grd_Produtos->setHorizontalHeader(header);
    m_grd_Produtos->setModel(m_produtos);
    // The Agregar band begins at the hidden id column. bandRect skips hidden sections, so the band
    // covers only the code and the description.
    header->setBands(
        {{kBandaSistema, ProdutoAgregarModel::CodigoProduto, ProdutoAgregarModel::DescricaoProduto},
         {kBandaAgregar, ProdutoAgregarModel::IdProdutoAgregar, ProdutoAgregarModel::DescricaoProdutoAgregar}});
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(ProdutoAgregarModel::CodigoProduto, 58);
    header->resizeSection(ProdutoAgregarModel::DescricaoProduto, 301);
    header->resizeSection(ProdutoAgregarModel::CodigoAgregar, 81);
    // The last column (285 wide in a 772-wide window) takes the width left, so it narrows
    // when the vertical scroll bar appears instead of being cut off behind a horizontal
    // one. A stretched section never gets narrower than it was when the stretch began.
    header->resizeSection(ProdutoAgregarModel::DescricaoProdutoAgregar, header->minimumSectionSize());
    header->setStretchLastSection(true);
    m_grd_Produtos->setColumnHidden(ProdutoAgregarModel::IdProdutoAgregar, true);
    m_grd_Produtos->verticalHeader()->hide();
    // Parented to the grid, so the delegate lives as long as the view that uses it.
    auto *delegate = m_codigoDelegate = new CodigoAgregarDelegate(m_grd_Produtos);
    m_grd_Produtos->setItemDelegateForColumn(ProdutoAgregarModel::CodigoAgregar, delegate);

    auto *filters = new QHBoxLayout;
    filters->addWidget(labelEmpresa);
    filters->addWidget(m_ComboEmpresa, 1);
    filters->addSpacing(12);
    filters->addWidget(labelPeriodo);
    filters->addWidget(m_cxDataInicial);
    filters->addWidget(labelA);
    filters->addWidget(m_cxDataFinal);
    auto *groupLayout = new QVBoxLayout(m_gbProdutos);
    groupLayout->addLayout(filters);
    groupLayout->addWidget(m_grd_Produtos, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(toolbar);
    layout->addWidget(m_gbProdutos, 1);
    setTabOrder(m_ComboEmpresa, m_cxDataInicial);
    setTabOrder(m_cxDataInicial, m_cxDataFinal);
    setTabOrder(m_cxDataFinal, m_grd_Produtos);

    connect(m_B_Sair, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_B_Localiza, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_LocalizaClick(); }); });
    connect(m_B_Importa, &QToolButton::clicked, this, guard(this, &TF_ProdutoAgregar::B_ImportaClick));
    connect(m_B_Altera, &QToolButton::clicked, this, guard(this, &TF_ProdutoAgregar::B_AlteraClick));
    connect(delegate, &CodigoAgregarDelegate::pesquisarClicked, this, guard(this, &TF_ProdutoAgregar::pesquisarCodigo));
    // Handled once the editor has closed and the cursor moved on, so that the boxes
    // the handler may show never run inside the grid's commit.
    connect(m_produtos, &ProdutoAgregarModel::codigoAgregarEditado, this, [this](int row, const QString &codigo) {
        // Captured as a persistent index, so a reload before the timer fires leaves it invalid and
        // the handler does nothing.
        const QPersistentModelIndex cell = m_produtos->index(row, ProdutoAgregarModel::CodigoAgregar);
        QTimer::singleShot(0, this,
                           [this, cell, codigo] { guarded(this, [&] { codigoAgregarEditado(cell, codigo); }); });
    });
}

void TF_ProdutoAgregar::FormCreate()
{
    // The product query starts without a filter; openOnKeyList later sets it again with one.
    m_Q_Produtos.setSql(MappingQueries::Q_Produtos());
    m_ComboEmpresa->setEmpresas(CodeMapping::empresas());
    // A current company missing from the permitted list leaves the box empty but row 0 current, so
    // a search still runs for the first company.
    m_ComboEmpresa->setKeyValue(EmpresaAtual().toDouble());
    const QDate hoje = fromDayCount(DataHoraServidor()).date();
    // A server date of 17 March, for example, gives 1 March to 17 March.
    m_cxDataInicial->setValue(QDate(hoje.year(), hoje.month(), 1));
    m_cxDataFinal->setValue(fromDayCount(DataHoraServidor()).date());
}

bool TF_ProdutoAgregar::B_LocalizaClick()
{
    // A refused period leaves the previous rows in place and puts the focus on the start date.
    if (const std::optional<QString> refusal = periodRefusal(m_cxDataInicial->value(), m_cxDataFinal->value())) {
        Dialogs::plain(*refusal);
        m_cxDataInicial->setFocus();
        return false;
    }
    m_grd_Produtos->setLoading(true);
    // The scope guard removes the overlay also when the query throws.
    const auto unlock = qScopeGuard([this] { m_grd_Produtos->setLoading(false); });
    // Emptying the model first means a failing query leaves an empty grid rather than stale rows.
    m_produtos->setRows({});
    m_Q_Produtos.close();
    const std::optional<EmpresaRow> empresa = m_ComboEmpresa->currentEmpresa();
    // The company comes from currentEmpresa, not from the shown key, so an empty box still
    // searches the current row.
    m_Q_Produtos.bindFloat(QStringLiteral("codigo_empresa"), empresa ? empresa->codigo_empresa : 0.0);
    m_Q_Produtos.bindDate(QStringLiteral("data_ini"), m_cxDataInicial->value());
    m_Q_Produtos.bindDate(QStringLiteral("data_fim"), m_cxDataFinal->value());
    m_Q_Produtos.open();
    m_produtos->setRows(CodeMapping::produtos(m_Q_Produtos));
    m_Q_Produtos.close();
    // The cursor starts on the first row's code cell, ready for typing.
    if (m_produtos->rowCount() > 0)
        m_grd_Produtos->setCurrentIndex(m_produtos->index(0, ProdutoAgregarModel::CodigoAgregar));
    return true;
}

bool TF_ProdutoAgregar::openOnKeyList(double codigoEmpresa, const QDate &dataInicial, const QDate &dataFinal,
                                      qint32 chave)
{
    m_ComboEmpresa->setKeyValue(codigoEmpresa);
    m_cxDataInicial->setValue(dataInicial);
    m_cxDataFinal->setValue(dataFinal);
    // From the whole statement, so that a second list replaces the first.
    m_Q_Produtos.setSql(MappingQueries::Q_Produtos());
    TrocaTextoSQL(m_Q_Produtos, QString::fromUtf16(MappingQueries::FiltroProdutosMarker),
                  MappingQueries::filtroProdutosDaLista(chave));
    // Returns false when the period is refused; the company and dates stay as they were given.
    return B_LocalizaClick();
}

void TF_ProdutoAgregar::B_ImportaClick()
{
    TF_ProdutoAgregarImportacao importacao(this);
    importacao.exec();
}

// The layout sheet in the preview; the preview window goes when it closes, also after an
// error.
void TF_ProdutoAgregar::B_AlteraClick()
{
    CF_PreviewXE = new TCF_PreviewXE(this);
    // The global is nulled before the window is deleted, so nothing can reach it through
    // CF_PreviewXE during deletion.
    const auto release = qScopeGuard([] { delete std::exchange(CF_PreviewXE, nullptr); });
    CF_PreviewXE->Execute(m_ppLayout);
}

void TF_ProdutoAgregar::codigoAgregarEditado(const QPersistentModelIndex &cell, const QString &codigo)
{
    if (!cell.isValid())
        return;
    const int row = cell.row();
    // The row shows what is stored afterwards, also when the value was refused.
    std::exception_ptr failure;
    bool written = true;
    try {
        // gravaCodigoDigitado returns false for a code it refused. An exception is held until the
        // row has been re-read.
        written = CodeMapping::gravaCodigoDigitado(m_produtos->row(row).sequencial_produto, codigo);
    } catch (...) {
        failure = std::current_exception();
    }
    // The row is re-read before any rethrow, so the grid replaces the typed text with the stored
    // mapping either way.
    releLinha(row);
    if (failure)
        std::rethrow_exception(failure);
    if (written)
        return;
    Dialogs::warning(codigoInexistente(codigo));
    // Back in the cell with the code as typed, selected, to be corrected.
    if (!cell.isValid())
        return;
    m_grd_Produtos->setFocus();
    m_grd_Produtos->setCurrentIndex(cell);
    // retype has to come before edit: the editor that edit opens reads the queued text in
    // setEditorData.
    m_codigoDelegate->retype(cell, codigo);
    m_grd_Produtos->edit(cell);
}

QString TF_ProdutoAgregar::codigoInexistente(const QString &codigo)
{
    return QStringLiteral("O código AGREGAR \"%1\" não existe na tabela de produtos AGREGAR.").arg(codigo);
}

void TF_ProdutoAgregar::pesquisarCodigo(const QModelIndex &cell)
{
    if (!cell.isValid())
        return;
    // Without the global search window there is nothing to pick from, so an Error is thrown.
    if (!F_PesquisaGlobal7)
        throw Error(QStringLiteral("A janela de pesquisa não existe."));
    const QPersistentModelIndex row(cell);
    // Searched by "Descrição", starting with the word; "Código" is the table's id.
    const QVariant id =
        F_PesquisaGlobal7->Open(MappingQueries::PesquisaCodigos(), 2, 1, 1, pgStyle::pgWordSearch, QString());
    // A null id means nothing was picked; an invalid row means the list no longer holds that row.
    if (id.isNull() || !row.isValid())
        return;
    CodeMapping::gravaIdProdutoAgregar(m_produtos->row(row.row()).sequencial_produto, id.toDouble());
    releLinha(row.row());
}

void TF_ProdutoAgregar::releLinha(int row)
{
    // The mapping columns come from the database, not from the edit, so a refused or cleared code
    // shows what is stored.
    m_produtos->setMapping(row, CodeMapping::releProduto(m_produtos->row(row).sequencial_produto));
}

void TF_ProdutoAgregar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on to the next control; the grid keeps Enter for its cells.
        if (event->modifiers() == Qt::NoModifier && !m_grd_Produtos->isAncestorOf(focusWidget())
            && focusWidget() != m_grd_Produtos) {
            focusNextChild();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Only Sair and the close box close this window.
        event->accept();
        return;
    default:
        break;
    }
    // Other keys, and Enter inside the grid, go on to QDialog. Escape never reaches it, so it
    // cannot reject the dialog.
    QDialog::keyPressEvent(event);
}

} // namespace agregar
