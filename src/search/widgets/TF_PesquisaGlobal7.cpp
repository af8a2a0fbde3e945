#include "TF_PesquisaGlobal7.h"

#include "SearchBar.h"
#include "search/SearchFields.h"
#include "session/Errors.h"
#include "session/widgets/HandlerGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace agregar {

TF_PesquisaGlobal7 *F_PesquisaGlobal7 = nullptr;

namespace {

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QAction *menuItem(QWidget *parent, const char *name, const QString &text, QList<QKeySequence> keys)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    return action;
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Hourglass while the statement runs; the default cursor comes back on every path.
auto waitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget *parent)
    : QDialog(parent),
      B_OK(toolButton(this, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton)),
      B_Cancela(toolButton(this, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton)),
      B_Localiza(toolButton(this, "B_Localiza", QStringLiteral("&Localizar"), QStyle::SP_FileDialogContentsView)),
      Panel1(new SearchBar(this)),
      DBGrid1(new QTableView(this))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    auto *toolBar = new QHBoxLayout;
    toolBar->setContentsMargins(4, 2, 4, 2);
    toolBar->addWidget(B_OK);
    toolBar->addWidget(B_Cancela);
    toolBar->addWidget(B_Localiza);
    toolBar->addStretch();

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&m_query.model());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSortingEnabled(false); // the database orders, on a title click
    QHeaderView *titles = DBGrid1->horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    // The row indicator: a narrow header that marks the current row.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setMinimumWidth(14);
    DBGrid1->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    createMenus();

    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_LocalizaClick(); }); });
    connect(Panel1->word(), &QLineEdit::textChanged, this,
            [this](const QString &word) { B_Localiza->setEnabled(!word.isEmpty()); });
    Panel1->word()->installEventFilter(this);
    connect(titles, &QHeaderView::sectionClicked, this, guard(this, &TF_PesquisaGlobal7::DBGrid1TitleClick));
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::createMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(this, "Pesquisar1", QStringLiteral("&Localizar"), {Qt::Key_F3});
    OK1 = menuItem(this, "OK1", QStringLiteral("OK"), {Qt::Key_Enter, Qt::Key_Return});
    Cancela1 = menuItem(this, "Cancela1", QStringLiteral("Cancela"), {Qt::Key_Escape});
    PopupMenu1->addAction(Pesquisar1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(OK1);
    PopupMenu1->addAction(Cancela1);
    // The shortcuts work anywhere in the window.
    addActions({Pesquisar1, OK1, Cancela1});
    // The shortcut and the key start the search also with an empty word: the disabled
    // button only stops the mouse.
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded(this, [this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);

    // Enter in the word field belongs to its own menu (see eventFilter), so the window's
    // Enter does not confirm from there.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(this, "Localizar1", QStringLiteral("Localizar"), {Qt::Key_Enter});
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Localizar1);
    connect(Localizar1, &QAction::triggered, this, guard(this, &TF_PesquisaGlobal7::Localizar1Click));

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    QLineEdit *word = Panel1->word();
    word->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(word, &QWidget::customContextMenuRequested, this,
            [this, word](const QPoint &at) { PopupMenu2->popup(word->mapToGlobal(at)); });
}

QString TF_PesquisaGlobal7::Predicado(const QString &operador, const QString &valor) const
{
    return agregar::Predicado(operador, valor);
}

QVariant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    const auto closeResult = qScopeGuard([this] { m_query.close(); });
    m_query.open(SQL, OrderField);
    resultOpened();

    m_wordSearch = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(m_wordSearch);
    Panel1->setVisible(m_wordSearch);
    Pesquisar1->setEnabled(m_wordSearch);
    if (m_wordSearch) {
        const SearchFieldList fields = SearchFieldList::of(m_query.model().fieldNames(), DefaultField);
        Panel1->setFields(fields.entries, fields.selected);
        Panel1->setOperator(DefaultOperator - 1);
    }

    // Over the window that called, where the window system keeps it.
    if (QWidget *caller = QApplication::activeWindow(); caller && caller != this) {
        winId();
        windowHandle()->setTransientParent(caller->windowHandle());
    }
    if (exec() != QDialog::Accepted)
        return {};
    return currentValue(ResultField);
}

QVariant TF_PesquisaGlobal7::currentValue(int ResultField) const
{
    const RowSetModel &rows = m_query.model();
    if (ResultField < 1 || ResultField > rows.columnCount())
        throw Error(QStringLiteral("The result has no field number %1.").arg(ResultField));
    const QModelIndex current = DBGrid1->currentIndex();
    if (rows.rowCount() == 0 || !current.isValid())
        return {};
    return rows.value(current.row(), ResultField - 1);
}

void TF_PesquisaGlobal7::resultOpened()
{
    const QStringList &fields = m_query.model().fieldNames();
    int firstShown = -1;
    for (int i = 0; i < fields.size(); ++i) {
        const bool rowId = isRowIdField(fields[i]);
        DBGrid1->setColumnHidden(i, rowId);
        if (!rowId && firstShown < 0)
            firstShown = i;
    }
    // Columns as wide as their contents, and never narrower than a short word or two.
    DBGrid1->resizeColumnsToContents();
    const int narrowest = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16;
    for (int i = 0; i < fields.size(); ++i)
        DBGrid1->setColumnWidth(i, std::max(DBGrid1->columnWidth(i), narrowest));
    if (m_query.model().rowCount() > 0 && firstShown >= 0)
        DBGrid1->setCurrentIndex(m_query.model().index(0, firstShown));
}

bool TF_PesquisaGlobal7::B_LocalizaClick()
{
    {
        const auto cursor = waitCursor();
        m_query.search(Panel1->fields()->currentText(), Panel1->operators()->currentText(), Panel1->word()->text(),
                       Panel1->caseMode());
        resultOpened();
    }
    const int found = m_query.model().rowCount();
    if (found >= 2)
        return false; // the first row stays current; the rest of the handling is skipped
    if (found == 1)
        B_OK->click();
    return true;
}

void TF_PesquisaGlobal7::Localizar1Click()
{
    if (B_LocalizaClick())
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int section)
{
    const auto cursor = waitCursor();
    m_query.reorder(m_query.model().fieldNames().value(section));
    resultOpened();
}

void TF_PesquisaGlobal7::FormShow()
{
    if (m_wordSearch) {
        Panel1->word()->setFocus();
        Panel1->word()->selectAll();
        // A line edit drops its selection when its window becomes active before it has
        // the focus; the word is selected again when the activation brings the focus.
        m_selectWordOnActivation = !isActiveWindow();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded(this, [this] { FormShow(); });
}

bool TF_PesquisaGlobal7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1->word() && event->type() == QEvent::FocusIn && m_selectWordOnActivation
        && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
        m_selectWordOnActivation = false;
        Panel1->word()->selectAll();
    }
    if (watched == Panel1->word() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnterKey(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The word field's menu takes Enter before the window's OK.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            Localizar1->trigger();
            return true;
        }
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        B_OK->click();
    return QDialog::eventFilter(watched, event);
}

} // namespace agregar
