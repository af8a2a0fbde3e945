/*
 * Builds the preview dialog: a tool bar with close and print buttons, a page panel with first,
 * previous, next and last buttons around the page field, a zoom list, then the PreviewViewer and a
 * bold status line below it. The report is generated the first time the page field takes the focus
 * in a showing; FormShow gives it that focus and resets m_Executed so this happens once per
 * showing. Keys in the page field go through pageFieldKeyAction, using the viewer's scroll box
 * state, and become viewer page moves and scrolls. The viewer's pageChanged and statusChanged
 * signals write back into the page field and the status label, and every connected handler runs
 * through guard or guarded.
 */
#include "TCF_PreviewXE.h"

#include "PreviewViewer.h"
#include "TNumEdit.h"
#include "preview/PageFieldKeys.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/ToolButtons.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace agregar {

// The window's destructor clears this only while it still points at that window.
TCF_PreviewXE *CF_PreviewXE = nullptr;

namespace {
// A framed panel of the tool bar, titled above its controls.
QFrame *titledPanel(QWidget *parent, const QString &objectName, const QString &title, QHBoxLayout *&row)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    // A fixed width keeps each panel at its controls' width instead of stretching along the tool
    // bar.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    auto *label = new QLabel(title, panel);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    // The row reaches the caller through the reference parameter so its controls go under the
    // title; the column takes it over once it is added.
    row = new QHBoxLayout;
    row->setSpacing(1);
    column->addLayout(row);
    return panel;
}

// One entry of the zoom list; percent counts only when setting is Percentage.
struct ZoomItem
{
    const char16_t *text;
    PreviewViewer::ZoomSetting setting;
    int percent;
};

// The combo lists these in this order and CB_ZoomChange matches the chosen text back to them, so
// "Tamanho Normal" and "100%" zoom alike. FormShow selects index 0 and sets PageWidth itself, so
// the first entry must stay the page width.
constexpr ZoomItem zoomItems[] = {
    {u"Largura da Página", PreviewViewer::ZoomSetting::PageWidth, 0},
    {u"Página Inteira", PreviewViewer::ZoomSetting::WholePage, 0},
    {u"Tamanho Normal", PreviewViewer::ZoomSetting::Percentage, 100},
    {u"10%", PreviewViewer::ZoomSetting::Percentage, 10},
    {u"25%", PreviewViewer::ZoomSetting::Percentage, 25},
    {u"50%", PreviewViewer::ZoomSetting::Percentage, 50},
    {u"75%", PreviewViewer::ZoomSetting::Percentage, 75},
    {u"100%", PreviewViewer::ZoomSetting::Percentage, 100},
    {u"150%", PreviewViewer::ZoomSetting::Percentage, 150},
};
} // namespace

TCF_PreviewXE::TCF_PreviewXE(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CF_PreviewXE"));
    setWindowTitle(QStringLiteral("Visualização"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());

    m_ppViewer1 = new PreviewViewer(this);
    m_ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Stretch 1 gives the viewer all the height the tool bar and status line leave.
    layout->addWidget(m_ppViewer1, 1);

    auto *status = new QFrame(this);
    status->setObjectName(QStringLiteral("Panel1"));
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    // Placeholder until the viewer's first statusChanged.
    m_L_Status = new QLabel(QStringLiteral("..."), status);
    m_L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = m_L_Status->font();
    bold.setBold(true);
    m_L_Status->setFont(bold);
    statusLayout->addWidget(m_L_Status);
    // 15 pixels fit Tahoma 8; a larger system font gets its own height and a pixel above
    // and below, so accents and descenders are never cut.
    status->setFixedHeight(std::max(15, QFontMetrics(bold).height() + 2));
    layout->addWidget(status);

    // The menu's actions use the page field and the zoom list, so it is built after the tool bar
    // that creates them.
    buildPopupMenu();

    connect(m_ppViewer1, &PreviewViewer::pageChanged, this, guard(this, &TCF_PreviewXE::ppViewer1PageChange));
    connect(m_ppViewer1, &PreviewViewer::statusChanged, this, guard(this, &TCF_PreviewXE::ppViewer1StatusChange));
}

TCF_PreviewXE::~TCF_PreviewXE()
{
    if (CF_PreviewXE == this)
        CF_PreviewXE = nullptr;
}

QToolBar *TCF_PreviewXE::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // Holds the 50-pixel-high buttons.
    bar->setFixedHeight(55);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    ToolButtonLook look;
    look.style = Qt::ToolButtonTextUnderIcon;
    look.minimumWidth = 50;
    look.fixedHeight = 50;
    m_B_Sair = makeToolButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                              style()->standardIcon(QStyle::SP_DialogCloseButton), look);
    m_B_Imprime = makeToolButton(bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprimir o relatório"),
                                 style()->standardIcon(QStyle::SP_FileDialogDetailedView), look);
    bar->addWidget(m_B_Sair);
    bar->addWidget(m_B_Imprime);
    bar->addSeparator();
    bar->addWidget(buildPagePanel());
    bar->addWidget(buildZoomPanel());

    connect(m_B_Sair, &QToolButton::clicked, this, guard(this, &TCF_PreviewXE::B_SairClick));
    connect(m_B_Imprime, &QToolButton::clicked, this, guard(this, &TCF_PreviewXE::B_ImprimeClick));
    return bar;
}

QWidget *TCF_PreviewXE::buildPagePanel()
{
    QHBoxLayout *row = nullptr;
    // titledPanel hands back the row that the field and buttons go into.
    QFrame *panel = titledPanel(this, QStringLiteral("Panel2"), QStringLiteral("Paginação"), row);

    // The page field comes first in the focus order: it has the focus when the window opens.
    m_NumEdit1 = new TNumEdit(panel);
    m_NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    m_NumEdit1->setAlignment(Qt::AlignCenter);
    m_NumEdit1->setDecimals(0);
    m_NumEdit1->setShowSeparator(true);
    // Shows 1 until the report is generated and the viewer reports its page.
    m_NumEdit1->setValue(1);
    m_NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    QFont bold = m_NumEdit1->font();
    bold.setBold(true);
    m_NumEdit1->setFont(bold);
    m_NumEdit1->setFixedWidth(48);

    // One move button: its object name, tool tip, icon and the viewer move it runs.
    struct Move
    {
        const char *name;
        const char16_t *hint;
        QStyle::StandardPixmap icon;
        void (PreviewViewer::*move)();
    };
    const Move moves[] = {
        {"SpeedButton3", u"Primeira página", QStyle::SP_MediaSkipBackward, &PreviewViewer::firstPage},
        {"SpeedButton4", u"Página anterior", QStyle::SP_ArrowLeft, &PreviewViewer::priorPage},
        {"SpeedButton5", u"Próxima página", QStyle::SP_ArrowRight, &PreviewViewer::nextPage},
        {"SpeedButton6", u"Última página", QStyle::SP_MediaSkipForward, &PreviewViewer::lastPage},
    };
    for (const Move &m : moves) {
        // The page field keeps the focus; the buttons are reached by mouse or key.
        QToolButton *button = makeToolButton(panel, QString::fromLatin1(m.name), {}, QString::fromUtf16(m.hint),
                                             style()->standardIcon(m.icon));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, move = m.move] {
            // The tool bar is built before the viewer, so m_ppViewer1 is still null while this is
            // connected; it is read at click time instead of being captured.
            PreviewViewer *viewer = m_ppViewer1;
            guarded(this, [viewer, move] { (viewer->*move)(); });
        });
        // The field goes after the previous-page button, giving first, previous, field, next,
        // last.
        if (m.move == &PreviewViewer::priorPage)
            row->addWidget(m_NumEdit1);
    }

    // Taking the focus generates the report, leaving goes to the typed page, and keys move pages
    // or scroll.
    connect(m_NumEdit1, &TNumEdit::entered, this, guard(this, &TCF_PreviewXE::NumEdit1Enter));
    connect(m_NumEdit1, &TNumEdit::exited, this, guard(this, &TCF_PreviewXE::NumEdit1Exit));
    connect(m_NumEdit1, &TNumEdit::keyDown, this, guard(this, &TCF_PreviewXE::NumEdit1KeyDown));
    return panel;
}

QWidget *TCF_PreviewXE::buildZoomPanel()
{
    QHBoxLayout *row = nullptr;
    QFrame *panel = titledPanel(this, QStringLiteral("Panel3"), QStringLiteral("Zoom"), row);
    m_CB_Zoom = new QComboBox(panel);
    m_CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    m_CB_Zoom->setToolTip(QStringLiteral("Zoom"));
    m_CB_Zoom->setEditable(false);
    for (const ZoomItem &item : zoomItems)
        m_CB_Zoom->addItem(QString::fromUtf16(item.text));
    row->addWidget(m_CB_Zoom);
    // FormShow blocks this signal while it resets the list.
    connect(m_CB_Zoom, &QComboBox::currentIndexChanged, this, guard(this, &TCF_PreviewXE::CB_ZoomChange));
    return panel;
}

void TCF_PreviewXE::buildPopupMenu()
{
    m_PopupMenu1 = new QMenu(this);
    m_PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes to the menu and to the window, so its shortcut needs no open menu; the
    // handler is copied into the connection and runs guarded.
    const auto item = [this](const char *name, const QString &caption, const QKeySequence &shortcut, auto handler) {
        QAction *action = m_PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        // The shortcuts work anywhere in the window, menu shown or not.
        addAction(action);
        connect(action, &QAction::triggered, this, [this, handler] { guarded(this, handler); });
    };
    const auto separator = [this](const char *name) {
        m_PopupMenu1->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    item("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_ImprimeClick(); });
    separator("N1");
    // Focusing the page field also generates the report if this showing has not done so yet.
    item("Irparapgina1", QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G),
         [this] { m_NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    item("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
         [this] { m_CB_Zoom->setFocus(Qt::ShortcutFocusReason); });
    separator("N3");
    item("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_SairClick(); });
}

void TCF_PreviewXE::Execute(PagedReport &report)
{
    // The viewer keeps only a pointer, so report must outlive exec().
    m_ppViewer1->setReport(&report);
    // The screen's size first, for a desktop whose window manager does not maximise.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    // exec() blocks until the window closes.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TCF_PreviewXE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only the application's own show resets the window.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TCF_PreviewXE::FormShow()
{
    // Reset so that the focus given below generates the report again for this showing.
    m_Executed = false;
    // Without the blocker, index 0 would run CB_ZoomChange; the viewer is set to the matching
    // PageWidth directly.
    const QSignalBlocker quiet(m_CB_Zoom);
    m_CB_Zoom->setCurrentIndex(0);
    m_ppViewer1->setZoomSetting(PreviewViewer::ZoomSetting::PageWidth);
    // This focus is what starts generation through NumEdit1Enter.
    m_NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_PreviewXE::contextMenuEvent(QContextMenuEvent *event)
{
    // The viewer ignores context menu requests on its page, so they reach the window and show this
    // menu.
    m_PopupMenu1->popup(event->globalPos());
}

void TCF_PreviewXE::NumEdit1Enter()
{
    // At most one generation per showing.
    if (m_Executed)
        return;
    // If generate throws, m_Executed stays false and the next focus tries again.
    m_ppViewer1->generate();
    m_Executed = true;
}

// The page typed: its shortest decimal text must be an integer.
void TCF_PreviewXE::NumEdit1Exit()
{
    // A value of 3 gives "3" and page 3; 2.5 gives text toInt rejects, and ConversionError is
    // thrown.
    const QString text = FormatSettings::library().fromDouble(m_NumEdit1->Value());
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    // Out of range, for example 99 in a five-page report, the page stays; pageChanged still resets
    // the field to the page shown.
    m_ppViewer1->gotoPage(page);
}

void TCF_PreviewXE::NumEdit1KeyDown(QKeyEvent *event)
{
    using Page = PageFieldKeyAction::Page;
    using Vertical = PageFieldKeyAction::Vertical;
    // Read before any move; the By case below adds to this earlier position.
    const ScrollBoxState box = m_ppViewer1->scrollBox();
    const PageFieldKeyAction action = pageFieldKeyAction(event->key(), event->modifiers(), box);
    switch (action.page) {
    case Page::Stay:
        break;
    case Page::GoToTyped:
        // Uses the same conversion as leaving the field and may throw ConversionError.
        NumEdit1Exit();
        break;
    case Page::First:
        m_ppViewer1->firstPage();
        break;
    case Page::Previous:
        m_ppViewer1->priorPage();
        break;
    case Page::Next:
        m_ppViewer1->nextPage();
        break;
    case Page::Last:
        m_ppViewer1->lastPage();
        break;
    }
    // Applied after the page move, which already scrolled a new page to its top.
    switch (action.vertical) {
    case Vertical::Keep:
        break;
    case Vertical::By:
        m_ppViewer1->setVerticalPosition(box.verticalPosition + action.verticalBy);
        break;
    case Vertical::Top:
        m_ppViewer1->setVerticalPosition(0);
        break;
    case Vertical::Bottom:
        // The scroll box is read again because a page move may have changed the page and so its
        // bottom.
        m_ppViewer1->setVerticalPosition(m_ppViewer1->scrollBox().verticalBottom);
        break;
    }
    if (action.horizontalBy != 0)
        m_ppViewer1->scrollHorizontally(action.horizontalBy);
}

void TCF_PreviewXE::ppViewer1PageChange()
{
    // 0 while the report has no pages.
    m_NumEdit1->setValue(m_ppViewer1->absolutePageNumber());
}

void TCF_PreviewXE::ppViewer1StatusChange()
{
    m_L_Status->setText(m_ppViewer1->statusText());
}

void TCF_PreviewXE::B_ImprimeClick()
{
    // A failure thrown while printing passes to the guarding wrapper.
    m_ppViewer1->print();
}

void TCF_PreviewXE::B_SairClick()
{
    close();
}

void TCF_PreviewXE::CB_ZoomChange()
{
    // Matched by text, so every zoomItems entry with that text is applied.
    const QString text = m_CB_Zoom->currentText();
    for (const ZoomItem &item : zoomItems) {
        if (text != QString::fromUtf16(item.text))
            continue;
        if (item.setting == PreviewViewer::ZoomSetting::Percentage)
            m_ppViewer1->setZoomPercentage(item.percent);
        else
            m_ppViewer1->setZoomSetting(item.setting);
    }
    // Returning the focus keeps the paging keys working after a choice in the list.
    m_NumEdit1->setFocus(Qt::OtherFocusReason);
}

} // namespace agregar
