/*
 * Shared frame of the two search dialogs. It builds the toolbar, the search bar and an empty body
 * layout for the subclass. It wires the buttons and menus to accept, reject and the subclass's
 * B_LocalizaClick. A subclass calls setGrid to extend the window's menu to its grid and to receive
 * the focus after Localizar1. overCaller and wordFitsField are helpers for it to call before
 * showing and before searching.
 */
#include "SearchDialog.h"

#include "SearchBar.h"
#include "session/Dialogs.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/ToolButtons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace agregar {

namespace {

// The dialog's buttons stay tab stops, beside the search bar's controls.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, QStyle::StandardPixmap icon)
{
    ToolButtonLook look;
    look.focus = Qt::TabFocus;
    return makeToolButton(parent, QLatin1String(name), text, QString(), parent->style()->standardIcon(icon), look);
}

QAction *menuItem(QWidget *parent, const char *name, const QString &text, QList<QKeySequence> keys)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    // A shortcut list lets one action answer more than one key, such as both Enter keys.
    action->setShortcuts(keys);
    return action;
}

} // namespace

SearchDialog::SearchDialog(const QString &objectName, QWidget *parent)
    : QDialog(parent),
      B_OK(toolButton(this, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton)),
      B_Cancela(toolButton(this, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton)),
      B_Localiza(toolButton(this, "B_Localiza", QStringLiteral("&Localizar"), QStyle::SP_FileDialogContentsView)),
      Panel1(new SearchBar(this)),
      m_body(new QVBoxLayout)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Pesquisa "));

    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The button starts disabled; the textChanged connection below keeps it in step with the word.
    B_Localiza->setEnabled(false);
    auto *toolBar = new QHBoxLayout;
    toolBar->setContentsMargins(4, 2, 4, 2);
    toolBar->addWidget(B_OK);
    toolBar->addWidget(B_Cancela);
    toolBar->addWidget(B_Localiza);
    toolBar->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolBar);
    layout->addWidget(Panel1);
    m_body->setSpacing(0);
    // Stretch 1 gives the body all extra height, while the toolbar and the search bar keep their
    // heights.
    layout->addLayout(m_body, 1);
    // createMenus must run before the wordEnter connection below, because it creates Localizar1,
    // the receiver.
    createMenus();

    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    // The lambda discards B_LocalizaClick's result; only Localizar1Click uses it.
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_LocalizaClick(); }); });
    connect(Panel1->word(), &QLineEdit::textChanged, this,
            [this](const QString &word) { B_Localiza->setEnabled(!word.isEmpty()); });
    // Enter in the word is taken by the bar's filter and arrives here, so it runs Localizar1Click
    // instead of confirming through OK1.
    connect(Panel1, &SearchBar::wordEnter, Localizar1, &QAction::trigger);
}

void SearchDialog::createMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(this, "Pesquisar1", QStringLiteral("&Localizar"), {Qt::Key_F3});
    // Enter and Return confirm from anywhere in the window except the word field, whose filter
    // claims a plain Enter first.
    OK1 = menuItem(this, "OK1", QStringLiteral("OK"), {Qt::Key_Enter, Qt::Key_Return});
    Cancela1 = menuItem(this, "Cancela1", QStringLiteral("Cancela"), {Qt::Key_Escape});
    PopupMenu1->addAction(Pesquisar1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(OK1);
    PopupMenu1->addAction(Cancela1);
    // The shortcuts work anywhere in the window.
    addActions({Pesquisar1, OK1, Cancela1});
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded(this, [this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(this, "Localizar1", QStringLiteral("Localizar"), {Qt::Key_Enter});
    // WidgetShortcut limits this key to the focus being on the action's parent, this dialog, so
    // Enter in the word reaches Localizar1 through wordEnter instead.
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Localizar1);
    connect(Localizar1, &QAction::triggered, this, guard(this, &SearchDialog::Localizar1Click));

    // With CustomContextMenu, Qt emits customContextMenuRequested with a position in the widget's
    // own coordinates, mapped here to global coordinates for popup.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    QLineEdit *word = Panel1->word();
    word->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(word, &QWidget::customContextMenuRequested, this,
            [this, word](const QPoint &at) { PopupMenu2->popup(word->mapToGlobal(at)); });
}

void SearchDialog::setGrid(QAbstractItemView *grid)
{
    m_grid = grid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
}

void SearchDialog::Localizar1Click()
{
    // The focus moves to the grid only when the search returns true; on false it stays in the
    // word.
    if (B_LocalizaClick() && m_grid)
        m_grid->setFocus();
}

void SearchDialog::overCaller()
{
    if (QWidget *caller = QApplication::activeWindow(); caller && caller != this) {
        // winId forces a native window, so windowHandle is not null. The active window is still
        // the caller here, which becomes the transient parent that the window system keeps the
        // dialog above.
        winId();
        windowHandle()->setTransientParent(caller->windowHandle());
    }
}

QString SearchDialog::chosenField() const
{
    // With no field selected, this is empty; indexOf then gives -1, and the word is checked as
    // though the field held no numbers.
    return Panel1->fields()->currentText();
}

bool SearchDialog::wordFitsField(bool numberField)
{
    const QString refusal =
        numberWordRefusal(numberField, Panel1->operators()->currentText(), Panel1->word()->text(), Panel1->caseMode());
    if (refusal.isEmpty())
        return true;
    Dialogs::warning(refusal);
    return false;
}

} // namespace agregar
