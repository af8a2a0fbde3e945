/*
 * Shows a modal multi-select search over the SELECT in parametrosPesquisa and returns texts of the
 * chosen rows. Open resolves the active-state field, opens the statement, and maps its fields onto
 * the grid's fixed columns through bindColumns before showModal. FormShow runs the first search
 * straight away, and that search may accept at once when it finds exactly one row. Toggling the
 * boxes reruns the search with vAtualizandoCheck set, so those searches never close the dialog.
 * parametrosPesquisa is reset by done on cancel, by Open after reading it on OK, and by Open's
 * catch on errors.
 */
#include "TF_PesquisaGlobal7Report.h"

#include "SearchBar.h"
#include "TickColumnDelegate.h"
#include "WaitCursor.h"
#include "search/MultiSelectStatement.h"
#include "session/Errors.h"
#include "session/widgets/HandlerGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace agregar {

TF_PesquisaGlobal7Report *F_PesquisaGlobal7Report = nullptr;

namespace {

// The tick buttons' glyphs: the style's own check box, ticked, empty or half ticked.
QIcon checkGlyph(const QWidget *widget, QStyle::StateFlag state)
{
    // The pixmap takes the style's check-box indicator size, so the glyphs match the grid's tick
    // boxes.
    const int size = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = QRect(0, 0, size, size);
    option.state = QStyle::State_Enabled | state;
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return QIcon(pixmap);
}

// A whole number from a default position; a variant that holds none fails the call.
int wholeNumber(const QVariant &value, const char *what)
{
    bool ok = false;
    // A QVariant holding "2" gives 2; one holding "abc" throws ConversionError naming the
    // parameter and its text.
    const int number = value.toInt(&ok);
    if (!ok)
        throw ConversionError(
            QStringLiteral("%1 '%2' não é um número inteiro.").arg(QLatin1String(what), value.toString()));
    return number;
}

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget *parent)
    : SearchDialog(QStringLiteral("F_PesquisaGlobal7Report"), parent),
      pnlAtivo(new QFrame(this)),
      chkAtivos(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo)),
      chkInativos(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo)),
      cxGrid1(new QTableView(this)),
      pnlMultiplasSelecao(new QFrame(this))
{
    resize(980, 520);
    m_query.model().setObjectName(QStringLiteral("cdsMain"));
    createParts();
    LimpaParametros();

    // A change of a box, also the one the show makes, counts as its click.
    connect(chkAtivos, &QCheckBox::toggled, this, guard(this, &TF_PesquisaGlobal7Report::chkClick));
    connect(chkInativos, &QCheckBox::toggled, this, guard(this, &TF_PesquisaGlobal7Report::chkClick));
    // The view's current row is copied into the model, because the model paints the current row
    // itself.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_query.model().setCurrentRow(current.row()); });
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report() = default;

void TF_PesquisaGlobal7Report::createParts()
{
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    // This tick comes before the toggled connections are made, so it starts no search.
    chkAtivos->setChecked(true);
    auto *states = new QHBoxLayout(pnlAtivo);
    states->setContentsMargins(6, 2, 6, 2);
    states->addWidget(chkAtivos);
    states->addWidget(chkInativos);
    states->addStretch();

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(&m_query.model());
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers); // only the check column changes, by its box
    // The current row is painted by the model, so the view selects nothing of its own.
    cxGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    cxGrid1->setSortingEnabled(false);
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    cxGrid1->verticalHeader()->setMinimumWidth(14);
    QHeaderView *titles = cxGrid1->horizontalHeader();
    titles->setHighlightSections(false);
    // The tick column keeps a fixed width of 41 pixels and draws through TickColumnDelegate.
    titles->setSectionResizeMode(MultiSelectColumns::Selection, QHeaderView::Fixed);
    cxGrid1->setColumnWidth(MultiSelectColumns::Selection, 41);
    cxGrid1->setItemDelegateForColumn(MultiSelectColumns::Selection, new TickColumnDelegate(cxGrid1));
    // The Active column starts hidden; bindColumns sets each column's visibility from the
    // statement's fields.
    cxGrid1->setColumnHidden(MultiSelectColumns::Active, true);
    cxGrid1->viewport()->installEventFilter(this);
    setGrid(cxGrid1);

    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *ticks = new QHBoxLayout(pnlMultiplasSelecao);
    ticks->setContentsMargins(4, 2, 4, 2);
    // Each entry gives a button its name, tooltip, glyph state and the tick change its click
    // applies to every row.
    const struct
    {
        const char *name;
        QString hint;
        QStyle::StateFlag glyph;
        MultiSelectModel::TickChange change;
    } buttons[] = {
        {"b_SelecionarTodos", QStringLiteral("Selecionar Todos"), QStyle::State_On, MultiSelectModel::TickChange::All},
        {"b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QStyle::State_Off, MultiSelectModel::TickChange::None},
        {"b_InverterSelecao", QStringLiteral("Inverter Seleção"), QStyle::State_NoChange,
         MultiSelectModel::TickChange::Invert},
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(pnlMultiplasSelecao);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(b.hint);
        button->setIcon(checkGlyph(this, b.glyph));
        button->setAutoRaise(true);
        ticks->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [this, change = b.change] { guarded(this, [&] { changeTicks(change); }); });
    }
    ticks->addStretch();

    body()->addWidget(pnlAtivo);
    body()->addWidget(cxGrid1, 1);
    body()->addWidget(pnlMultiplasSelecao);
}

QString TF_PesquisaGlobal7Report::Predicado(const QString &operador, const QString &valor) const
{
    return agregar::Predicado(operador, valor);
}

void TF_PesquisaGlobal7Report::LimpaParametros()
{
    parametrosPesquisa = {};
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    std::optional<QStringList> result;
    try {
        const auto closeResult = qScopeGuard([this] { m_query.close(); });
        TParametrosPesquisa &p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // An empty field name turns the active-state filter off, hides pnlAtivo and tells the
        // model not to show the state.
        p.nomeCampoAtivo = MultiSelectStatement::activeField(p.nomeCampoAtivo, p.Sql);
        m_activeState = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(m_activeState);
        m_query.model().setActiveStateShown(m_activeState);
        // The statement must be open before bindColumns, which reads its field names.
        m_query.open(p.Sql); // MontaConsulta
        bindColumns();

        overCaller();
        if (showModal() == QDialog::Accepted) {
            const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
            result.emplace(); // a list from here on, however far it gets
            *result = m_query.model().chosenTexts(multi ? ResultField + 1 : ResultField, multi, currentRow());
            // Only after the texts are read; done leaves the record untouched on OK.
            LimpaParametros();
        }
    } catch (const std::exception &) {
        // The one place the library swallows errors: the caller gets no list (or the list
        // as far as it was filled) and no message, and the record its defaults.
        LimpaParametros();
    }
    return result;
}

void TF_PesquisaGlobal7Report::bindColumns()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    // MultiSelectColumns::of maps the result's field names onto the grid's fixed columns.
    const MultiSelectColumns columns =
        MultiSelectColumns::of(m_query.model().fieldNames(), p.utilizaMultiplasSelecao, p.nomeCampoAtivo);
    m_query.model().setColumns(columns.field);
    QHeaderView *titles = cxGrid1->horizontalHeader();
    for (int column = 0; column < MultiSelectColumns::Count; ++column) {
        cxGrid1->setColumnHidden(column, !columns.visible[size_t(column)]);
        if (column != MultiSelectColumns::Selection)
            titles->setSectionResizeMode(column,
                                         columns.sizeToContents ? QHeaderView::Interactive : QHeaderView::Stretch);
    }
    // Column 0, the tick column, keeps its fixed width; only columns 1 up to but not including
    // Active fit their contents.
    if (columns.sizeToContents) {
        for (int column = 1; column < MultiSelectColumns::Active; ++column)
            cxGrid1->resizeColumnToContents(column);
    }
    // Column 1 is at least 50 pixels wide in either sizing mode.
    if (cxGrid1->columnWidth(1) < 50)
        cxGrid1->setColumnWidth(1, 50);

    // DefaultField is 1-based here; a value that is no number throws, and Open's catch then
    // returns no list.
    Panel1->setFields(columns.entries, wholeNumber(p.DefaultField, "DefaultField") - 1);
    Panel1->setOperator(wholeNumber(p.DefaultOperator, "DefaultOperator") - 1);
}

int TF_PesquisaGlobal7Report::showModal()
{
    // QDialog::exec() waits for a window that the show's first search may already have
    // closed, with nothing left to end its loop; so the show's handler runs here, after
    // showing and before waiting.
    setAttribute(Qt::WA_ShowModal, true);
    // Rejected until done says otherwise, so a window closed without done reads as no choice.
    setResult(0);
    show();
    guarded(this, [this] { FormShow(); });
    // The first search may already have accepted and hidden the window; then nothing is waited
    // for.
    if (isVisible()) {
        QEventLoop loop;
        // done emits finished, which ends this loop.
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    setAttribute(Qt::WA_ShowModal, false);
    return result();
}

void TF_PesquisaGlobal7Report::FormShow()
{
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    Panel1->focusWord();
    // This search is not flagged as a box change, so a single row found here accepts at once.
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::done(int result)
{
    // Closing without OK consumes the record here; after OK, Open reads it first.
    if (result != QDialog::Accepted)
        LimpaParametros();
    SearchDialog::done(result);
}

bool TF_PesquisaGlobal7Report::B_LocalizaClick()
{
    std::optional<QString> condition;
    // Without an active-state field, the search runs with no state condition.
    if (m_activeState) {
        condition = MultiSelectStatement::activeCondition(parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(),
                                                          chkInativos->isChecked());
        // With no condition from activeCondition, only the message is shown and no search runs.
        if (!condition) {
            Dialogs::information(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
            return true;
        }
    }
    if (!wordFitsField(m_query.model()))
        return false;
    {
        const WaitCursor cursor;
        m_query.search(Panel1->fields()->currentText(), Panel1->operators()->currentText(), Panel1->word()->text(),
                       Panel1->caseMode(), condition);
        resultOpened();
    }
    // A search of an active-state box never counts, so it never closes the dialog.
    const int found = m_query.model().rowCount();
    // An empty result leaves the dialog open, and so does a search started by a box change.
    if (found == 0 || vAtualizandoCheck)
        return true;
    if (found >= 2)
        return false; // the first row stays current; the rest of the handling is skipped
    // Exactly one row, found by an ordinary search, is confirmed at once.
    B_OK->click();
    return true;
}

void TF_PesquisaGlobal7Report::chkClick()
{
    vAtualizandoCheck = true;
    // A failed search must not leave the next one uncounted.
    const auto cleared = qScopeGuard([this] { vAtualizandoCheck = false; });
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::resultOpened()
{
    const MultiSelectModel &rows = m_query.model();
    if (rows.rowCount() == 0)
        return;
    // The current index goes to row 0 of the first column the grid shows; this is column 0 when
    // the tick column is visible.
    for (int column = 0; column < MultiSelectColumns::Count; ++column) {
        if (!cxGrid1->isColumnHidden(column)) {
            cxGrid1->setCurrentIndex(rows.index(0, column));
            return;
        }
    }
}

int TF_PesquisaGlobal7Report::currentRow() const
{
    // With no current index this is -1.
    return cxGrid1->currentIndex().row();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick()
{
    const int row = currentRow();
    if (m_query.model().rowCount() == 0)
        return;
    // The double-clicked row is ticked, so it is part of the result even if it was unticked
    // before.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        m_query.model().setTicked(row, true);
    B_OK->click();
}

void TF_PesquisaGlobal7Report::changeTicks(MultiSelectModel::TickChange change)
{
    m_query.model().changeTicks(change);
}

bool TF_PesquisaGlobal7Report::eventFilter(QObject *watched, QEvent *event)
{
    // Double-clicks anywhere in the viewport confirm, and the event also reaches the base filter.
    if (watched == cxGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded(this, [this] { cxGrid1DBTableView1DblClick(); });
    return SearchDialog::eventFilter(watched, event);
}

} // namespace agregar
