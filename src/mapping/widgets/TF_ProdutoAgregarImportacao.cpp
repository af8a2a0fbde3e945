/*
 * Builds and runs the import window for the Agregar code table. The constructor lays out a toolbar
 * with the close and import buttons, a path edit with a browse button, and a hidden "importing"
 * label, then registers the window in F_ProdutoAgregarImportacao. Browsing only fills the path.
 * Importing asks CodeTableImport to confirm the name and shows the label while the file is opened
 * and imported. It then has the open mapping window search again, and the completion message is
 * shown unless that search refused its period.
 */
#include "TF_ProdutoAgregarImportacao.h"

#include "TF_ProdutoAgregar.h"
#include "mapping/CodeTableImport.h"
#include "session/Dialogs.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/ToolButtons.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace agregar {

// Set at the end of the constructor and cleared by the destructor only while it still points at
// that window, so destroying an older window leaves a newer window's registration in place.
TF_ProdutoAgregarImportacao *F_ProdutoAgregarImportacao = nullptr;

namespace {
// Shown only when the import returned and the mapping window's search was not refused, or when no
// mapping window is open.
const QString kConcluida = QStringLiteral("Importação do arquivo concluída.");
// The file dialog's two choices: the saved spreadsheets, and any file.
const QString kFiltro = QStringLiteral("*.csv (*.csv);;*.* (*)");
} // namespace

TF_ProdutoAgregarImportacao::TF_ProdutoAgregarImportacao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ProdutoAgregarImportacao"));
    setWindowTitle(QStringLiteral("Importação Produtos AGREGAR Carnes RS"));
    resize(590, 164);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    m_B_Sair = makeToolButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                              style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_btnImportar =
        makeToolButton(this, QStringLiteral("btnImportar"), QStringLiteral("&Importar"),
                       QStringLiteral("Importar Planilha"), style()->standardIcon(QStyle::SP_DialogApplyButton));
    toolbar->addWidget(m_B_Sair);
    toolbar->addWidget(m_btnImportar);

    auto *Label1 = new QLabel(QStringLiteral("Planilha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_ed_Arquivo = new QLineEdit(this);
    m_ed_Arquivo->setObjectName(QStringLiteral("ed_Arquivo"));
    m_ed_Arquivo->setFixedWidth(425);
    Label1->setBuddy(m_ed_Arquivo);
    m_btnArquivo = new QToolButton(this);
    m_btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    m_btnArquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_btnArquivo->setToolTip(QStringLiteral("Selecionar a planilha"));

    auto *fileRow = new QGridLayout;
    fileRow->addWidget(Label1, 0, 0, 1, 2);
    fileRow->addWidget(m_ed_Arquivo, 1, 0);
    fileRow->addWidget(m_btnArquivo, 1, 1);
    // The empty third column takes all spare width, so the fixed-width edit and its button stay
    // packed to the left.
    fileRow->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(toolbar);
    layout->addSpacing(8);
    layout->addLayout(fileRow);
    layout->addStretch(1);

    // Outside the layout: centred over the window while an import runs.
    m_pnlImportandoArquivo = new QLabel(QStringLiteral("Aguarde, importando arquivos..."), this);
    m_pnlImportandoArquivo->setObjectName(QStringLiteral("pnlImportandoArquivo"));
    m_pnlImportandoArquivo->setFixedSize(364, 70);
    m_pnlImportandoArquivo->setAlignment(Qt::AlignCenter);
    m_pnlImportandoArquivo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pnlImportandoArquivo->setAutoFillBackground(true);
    QPalette palette = m_pnlImportandoArquivo->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::blue);
    m_pnlImportandoArquivo->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    m_pnlImportandoArquivo->setFont(font);
    m_pnlImportandoArquivo->hide();
    m_ed_Arquivo->setFocus();

    connect(m_B_Sair, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_btnImportar, &QToolButton::clicked, this, guard(this, &TF_ProdutoAgregarImportacao::btnImportarClick));
    connect(m_btnArquivo, &QToolButton::clicked, this, guard(this, &TF_ProdutoAgregarImportacao::btnArquivoClick));
    // Registered only after every widget exists and is connected.
    F_ProdutoAgregarImportacao = this;
}

TF_ProdutoAgregarImportacao::~TF_ProdutoAgregarImportacao()
{
    if (F_ProdutoAgregarImportacao == this)
        F_ProdutoAgregarImportacao = nullptr;
}

void TF_ProdutoAgregarImportacao::btnArquivoClick()
{
    const QString nome = Dialogs::openFileName(QString(), QString(), kFiltro);
    // An empty name (the dialog was cancelled) leaves the typed path as it was.
    if (!nome.isEmpty())
        m_ed_Arquivo->setText(nome);
}

void TF_ProdutoAgregarImportacao::btnImportarClick()
{
    const QString nome = m_ed_Arquivo->text();
    switch (CodeTableImport::confirm(nome)) {
    case CodeTableImport::Confirmation::NoFile:
        return;
    case CodeTableImport::Confirmation::NotConfirmed:
        // The focus is moved only when the edit can take it.
        if (m_ed_Arquivo->isEnabled() && m_ed_Arquivo->isVisible())
            m_ed_Arquivo->setFocus();
        return;
    case CodeTableImport::Confirmation::Confirmed:
        break;
    }

    // Centres the fixed-size label over the current window size; for example, a 590×164 window and
    // the 364×70 label give x = 295 − 182 = 113 and y = 82 − 35 = 47.
    m_pnlImportandoArquivo->move(width() / 2 - m_pnlImportandoArquivo->width() / 2,
                                 height() / 2 - m_pnlImportandoArquivo->height() / 2);
    m_pnlImportandoArquivo->raise();
    m_pnlImportandoArquivo->show();
    // repaint paints the label at once instead of scheduling an update for a later event-loop
    // pass.
    m_pnlImportandoArquivo->repaint();
    // Stays true when no mapping window is open, so the completion message still appears.
    bool pesquisou = true;
    {
        QFile arquivo;
        // Runs on normal exit and also when opening, importing or searching throws. Either way the
        // file is closed, the label hidden and the focus restored, and an exception then skips the
        // completion message.
        const auto fim = qScopeGuard([&] {
            arquivo.close();
            m_pnlImportandoArquivo->hide();
            m_ed_Arquivo->setFocus();
        });
        CodeTableImport::open(arquivo, nome);
        CodeTableImport::run(arquivo, nome);
        if (F_ProdutoAgregar)
            pesquisou = F_ProdutoAgregar->B_LocalizaClick();
    }
    // The mapping window's own refusal (its period) was its message; no completion.
    if (pesquisou)
        Dialogs::information(kConcluida);
}

} // namespace agregar
