/*
 * Builds and drives the Agregar export window. The constructor lays out every control at fixed
 * pixel positions through buildWindow and buildToolBar. Each time the window is shown, showEvent
 * refills the company list. A click on Exportar reads the controls into an ExportInput and runs an
 * ExportEngine that reports on the waiting panel. During the run the engine may hand off, and the
 * product mapping window then opens modally. When the engine refuses the input, the focus moves to
 * the control it names.
 */
#include "TF_ApuracaoAgregarCarnes.h"

#include "FileGroupsBox.h"
#include "FolderEdit.h"
#include "WaitingPanel.h"
#include "export/ExportCompanies.h"
#include "mapping/widgets/EmpresaLookupBox.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "session/Dialogs.h"
#include "session/Rotinas7.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/NullableDateEdit.h"
#include "session/widgets/ToolButtons.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace agregar {

// The destructor clears this only while it still points to the window being destroyed.
TF_ApuracaoAgregarCarnes *F_ApuracaoAgregarCarnes = nullptr;

namespace {

// The picture above the caption: both must fit the 37-pixel bar. The buttons stay tab
// stops, as the window's other controls.
ToolButtonLook barLook()
{
    // Each call builds a fresh look. Both toolbar buttons take the same 70 by 37 pixel box, bold
    // 11-pixel caption and 16-pixel icon.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    ToolButtonLook look;
    look.style = Qt::ToolButtonTextUnderIcon;
    look.focus = Qt::TabFocus;
    look.iconSize = QSize(16, 16);
    look.fixedWidth = 70;
    look.fixedHeight = 37;
    look.font = font;
    look.captionColour = QColor(0, 0, 128); // navy
    return look;
}

QString chooserStart(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (!trimmed.isEmpty()) {
        // Climbs from the typed path to its parent until one is a folder. For a typed
        // C:\dados\novo\x where only C:\dados exists, it returns C:/dados.
        for (QFileInfo at(QDir::fromNativeSeparators(trimmed));;) {
            if (at.isDir())
                return at.absoluteFilePath();
            const QString above = at.absolutePath();
            // At a root the parent is the path itself. If that root is not a folder either, the
            // climb stops and the home folder is used.
            if (above == at.absoluteFilePath())
                break;
            at = QFileInfo(above);
        }
    }
    return QDir::homePath();
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    // The parent takes ownership. The label is returned so the caller can place it in the same
    // expression.
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TF_ApuracaoAgregarCarnes::TF_ApuracaoAgregarCarnes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoAgregarCarnes"));
    setWindowTitle(QStringLiteral("Exportação Arquivo Agregar Carnes RS"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    buildWindow();
    // Fixes the window at 558 by 272, with the toolbar panel spanning its full width.
    setFixedSize(558, 272);
}

TF_ApuracaoAgregarCarnes::~TF_ApuracaoAgregarCarnes()
{
    // Only a pointer to this window is cleared, so a global that names another window stays as it
    // is.
    if (F_ApuracaoAgregarCarnes == this)
        F_ApuracaoAgregarCarnes = nullptr;
}

QWidget *TF_ApuracaoAgregarCarnes::buildToolBar()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setGeometry(0, 0, 558, 37);
    auto *bar = new QToolBar(panel);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    // The style sheet drops the bar's border, padding and spacing, so the two 70-pixel buttons sit
    // flush from the left edge of the 37-pixel bar.
    bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
    bar->setGeometry(0, 0, 558, 37);
    m_btnExportar = makeToolButton(bar, QStringLiteral("btnExportar"), QStringLiteral("&Exportar"),
                                   QStringLiteral("Imprimir os dados da consulta"),
                                   style()->standardIcon(QStyle::SP_DialogSaveButton), barLook());
    m_btnSair =
        makeToolButton(bar, QStringLiteral("btnSair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       style()->standardIcon(QStyle::SP_DialogCloseButton), barLook());
    bar->addWidget(m_btnExportar);
    bar->addWidget(m_btnSair);
    // Each handler runs wrapped by guard, as the folder button and FormShow are.
    connect(m_btnExportar, &QToolButton::clicked, this, guard(this, &TF_ApuracaoAgregarCarnes::btnExportarClick));
    connect(m_btnSair, &QToolButton::clicked, this, guard(this, &TF_ApuracaoAgregarCarnes::btnSairClick));
    return panel;
}

void TF_ApuracaoAgregarCarnes::buildWindow()
{
    QWidget *toolBar = buildToolBar();

    label(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"), this)->setGeometry(8, 50, 80, 17);
    m_cxlkcomboEmpresa = new EmpresaLookupBox(this);
    m_cxlkcomboEmpresa->setObjectName(QStringLiteral("cxlkcomboEmpresa"));
    m_cxlkcomboEmpresa->setGeometry(88, 47, 413, 22);
    // The list shows one column under its caption.
    auto *list = new QTableView(m_cxlkcomboEmpresa);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxlkcomboEmpresa->setView(list);
    // The caption is set only when the model is a QStandardItemModel. FormShow sets it again after
    // refilling the list.
    if (auto *items = qobject_cast<QStandardItemModel *>(m_cxlkcomboEmpresa->model()))
        items->setHorizontalHeaderLabels({QStringLiteral("Descrição")});

    label(QStringLiteral("lblPeriodo"), QStringLiteral("Período"), this)->setGeometry(8, 81, 80, 17);
    m_cxDataInicial = new NullableDateEdit(this);
    m_cxDataInicial->setObjectName(QStringLiteral("cxDataInicial"));
    m_cxDataInicial->setGeometry(88, 78, 93, 22);
    label(QStringLiteral("lb1"), QStringLiteral("a"), this)->setGeometry(189, 81, 10, 17);
    m_cxDataFinal = new NullableDateEdit(this);
    m_cxDataFinal->setObjectName(QStringLiteral("cxDataFinal"));
    m_cxDataFinal->setGeometry(205, 78, 93, 22);

    label(QStringLiteral("Label2"), QStringLiteral("Salvar em"), this)->setGeometry(8, 112, 80, 17);
    m_cxbtneditSalvar = new FolderEdit(this);
    m_cxbtneditSalvar->setObjectName(QStringLiteral("cxbtneditSalvar"));
    m_cxbtneditSalvar->setGeometry(88, 109, 413, 22);
    connect(m_cxbtneditSalvar, &FolderEdit::buttonClicked, this,
            guard(this, &TF_ApuracaoAgregarCarnes::cxbtneditSalvarPropertiesButtonClick));

    m_cxchkgroupArquivos = new FileGroupsBox(this);
    m_cxchkgroupArquivos->setGeometry(8, 148, 542, 109);
    auto *lblArquivos = label(QStringLiteral("lblArquivos"), QStringLiteral("Arquivos"), this);
    QFont bold = lblArquivos->font();
    bold.setBold(true);
    lblArquivos->setFont(bold);
    lblArquivos->setGeometry(18, 141, 60, 15);
    // Filled with the window's background and raised over the group box, the bold label covers the
    // frame's top line where it stands.
    lblArquivos->setAutoFillBackground(true);
    lblArquivos->raise();

    // Created hidden; it is shown, centred, only through its showPanel.
    m_pnlGerandoArquivo = new WaitingPanel(this);

    // The toolbar, start date, end date, folder, check group, company lookup.
    setTabOrder(toolBar, m_cxDataInicial);
    setTabOrder(m_cxDataInicial, m_cxDataFinal);
    setTabOrder(m_cxDataFinal, m_cxbtneditSalvar);
    setTabOrder(m_cxbtneditSalvar, m_cxchkgroupArquivos->item(0));
    // Chains item 0 to 1, 1 to 2 and 2 to 3, so the four check boxes follow one another.
    for (int i = 0; i < 3; ++i)
        setTabOrder(m_cxchkgroupArquivos->item(i), m_cxchkgroupArquivos->item(i + 1));
    setTabOrder(m_cxchkgroupArquivos->item(3), m_cxlkcomboEmpresa);
}

void TF_ApuracaoAgregarCarnes::showEvent(QShowEvent *event)
{
    // The base event runs first. FormShow then refills the company list on every show, not just
    // the first.
    QDialog::showEvent(event);
    guarded(this, [this] { FormShow(); });
}

void TF_ApuracaoAgregarCarnes::FormShow()
{
    m_cxlkcomboEmpresa->setEmpresas(ExportCompanies::permitted());
    if (auto *items = qobject_cast<QStandardItemModel *>(m_cxlkcomboEmpresa->model()))
        items->setHorizontalHeaderLabels({QStringLiteral("Descrição")});
    // Preselects the session's current company, with its key converted to a double for the lookup.
    m_cxlkcomboEmpresa->setKeyValue(EmpresaAtual().toDouble());
}

ExportInput TF_ApuracaoAgregarCarnes::input() const
{
    ExportInput in;
    // The run takes the company of the list's current row.
    if (const std::optional<EmpresaRow> empresa = m_cxlkcomboEmpresa->currentEmpresa())
        in.codigoEmpresa = empresa->codigo_empresa;
    // A null date is not copied, so the input keeps its own default for that date.
    if (!m_cxDataInicial->isNull())
        in.dataInicial = m_cxDataInicial->value();
    if (!m_cxDataFinal->isNull())
        in.dataFinal = m_cxDataFinal->value();
    in.pasta = m_cxbtneditSalvar->text();
    // Group i follows bit i of the check group, so ExportGroup values 0 to 3 must match the order
    // of the check boxes.
    for (int i = 0; i < 4; ++i)
        in.setGroup(static_cast<ExportGroup>(i), m_cxchkgroupArquivos->isChecked(i));
    return in;
}

void TF_ApuracaoAgregarCarnes::focus(ExportControl control)
{
    switch (control) {
    case ExportControl::DataInicial:
        // Selected also when the focus never left it: the next digits typed replace it.
        m_cxDataInicial->setFocus();
        m_cxDataInicial->lineEdit()->selectAll();
        break;
    case ExportControl::Pasta:
        m_cxbtneditSalvar->setFocus();
        break;
    case ExportControl::None:
        break;
    }
}

void TF_ApuracaoAgregarCarnes::btnExportarClick()
{
    // run returns only when the export has ended, and the engine lives only for this click.
    ExportEngine engine(m_pnlGerandoArquivo);
    engine.setFolderCheck(true);
    engine.setHandOff([this](const HandOffRequest &request) { ConfigurarProdutosSemCodigo(request); });
    const ExportOutcome outcome = engine.run(input());
    // Only an input refusal moves the focus; any other ending leaves it where it was.
    if (outcome.ending == ExportOutcome::Ending::InputRefused)
        focus(outcome.focus);
}

void TF_ApuracaoAgregarCarnes::btnSairClick()
{
    close();
}

void TF_ApuracaoAgregarCarnes::cxbtneditSalvarPropertiesButtonClick()
{
    // The chooser opens at the folder typed, or at the nearest folder above it that
    // exists; with none typed, at the user's home folder. Cancelled, it leaves the text.
    const QString folder =
        Dialogs::existingDirectory(QStringLiteral("Salvar em"), chooserStart(m_cxbtneditSalvar->text()));
    if (!folder.isEmpty())
        m_cxbtneditSalvar->setText(QDir::toNativeSeparators(folder));
}

void TF_ApuracaoAgregarCarnes::ConfigurarProdutosSemCodigo(const HandOffRequest &request)
{
    // The engine has shown "Aguarde..." and filled the key list; the panel stays up.
    const std::unique_ptr<TF_ProdutoAgregar> mapping = std::make_unique<TF_ProdutoAgregar>(this);
    mapping->openOnKeyList(request.codigoEmpresa, request.dataInicial, request.dataFinal, request.chave);
    mapping->exec();
}

} // namespace agregar
