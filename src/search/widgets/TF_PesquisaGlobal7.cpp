/*
 * Shows a modal single-choice search over a caller's SELECT and returns one field of the row the
 * user confirms. Open runs the statement through m_query, and resultOpened then hides ROWID
 * columns, sizes the columns and makes the first row current before exec waits. A search from the
 * search bar or a title click reruns the query and calls resultOpened again; a search that finds
 * exactly one row clicks OK itself. On accept, currentValue reads the current row of the same
 * model, and a scope guard closes the query on every way out.
 */
#include "TF_PesquisaGlobal7.h"

#include "SearchBar.h"
#include "WaitCursor.h"
#include "search/SearchFields.h"
#include "session/Errors.h"
#include "session/widgets/HandlerGuard.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace agregar {

TF_PesquisaGlobal7 *F_PesquisaGlobal7 = nullptr;

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget *parent)
    : SearchDialog(QStringLiteral("F_PesquisaGlobal7"), parent),
      DBGrid1(new QTableView(this))
{
    resize(640, 420);

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound once, here, to m_query's model, so every open, search and reorder shows
    // its rows without binding again.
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
    // The viewport's events pass through eventFilter, where a double-click confirms the current
    // row.
    DBGrid1->viewport()->installEventFilter(this);
    body()->addWidget(DBGrid1, 1);
    setGrid(DBGrid1);

    // A title click passes its section index to DBGrid1TitleClick, which reorders the rows by that
    // column's field.
    connect(titles, &QHeaderView::sectionClicked, this, guard(this, &TF_PesquisaGlobal7::DBGrid1TitleClick));
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

QString TF_PesquisaGlobal7::Predicado(const QString &operador, const QString &valor) const
{
    return agregar::Predicado(operador, valor);
}

QVariant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    // The guard's destructor runs after the return value is computed, so currentValue still reads
    // an open result; the query also closes on cancel and on exceptions.
    const auto closeResult = qScopeGuard([this] { m_query.close(); });
    m_query.open(SQL, OrderField);
    resultOpened();

    // Any other style shows only the grid: B_Localiza and the search panel are hidden, and
    // Pesquisar1 is disabled.
    m_wordSearch = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(m_wordSearch);
    Panel1->setVisible(m_wordSearch);
    Pesquisar1->setEnabled(m_wordSearch);
    if (m_wordSearch) {
        const SearchFieldList fields = SearchFieldList::of(m_query.model().fieldNames(), DefaultField);
        Panel1->setFields(fields.entries, fields.selected);
        // DefaultOperator is 1-based and setOperator is 0-based, so 1 ("Iniciado") selects entry
        // 0.
        Panel1->setOperator(DefaultOperator - 1);
    }

    overCaller();
    if (exec() != QDialog::Accepted)
        return {};
    return currentValue(ResultField);
}

QVariant TF_PesquisaGlobal7::currentValue(int ResultField) const
{
    const RowSetModel &rows = m_query.model();
    // This check runs before the empty-result test, so with 3 fields a ResultField of 4 throws
    // even when no row came back.
    if (ResultField < 1 || ResultField > rows.columnCount())
        throw Error(QStringLiteral("O resultado não tem campo de número %1.").arg(ResultField));
    const QModelIndex current = DBGrid1->currentIndex();
    if (rows.rowCount() == 0 || !current.isValid())
        return {};
    // The value comes from the current row whichever column is current; ResultField 1 reads column
    // 0.
    return rows.value(current.row(), ResultField - 1);
}

void TF_PesquisaGlobal7::resultOpened()
{
    const QStringList &fields = m_query.model().fieldNames();
    int firstShown = -1;
    // Fields ROWID, NOME, COD give column 0 hidden and firstShown 1.
    for (int i = 0; i < fields.size(); ++i) {
        const bool rowId = isRowIdField(fields[i]);
        DBGrid1->setColumnHidden(i, rowId);
        if (!rowId && firstShown < 0)
            firstShown = i;
    }
    // Columns as wide as their contents, and never narrower than a short word or two.
    DBGrid1->resizeColumnsToContents();
    // A column is never narrower than sixteen digit widths.
    const int narrowest = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16;
    for (int i = 0; i < fields.size(); ++i)
        DBGrid1->setColumnWidth(i, std::max(DBGrid1->columnWidth(i), narrowest));
    // With no rows or no visible column, the current index is left as it is.
    if (m_query.model().rowCount() > 0 && firstShown >= 0)
        DBGrid1->setCurrentIndex(m_query.model().index(0, firstShown));
}

bool TF_PesquisaGlobal7::B_LocalizaClick()
{
    // A word that does not fit the chosen field stops the search before the query runs.
    if (!wordFitsField(m_query.model()))
        return false;
    {
        const WaitCursor cursor;
        m_query.search(Panel1->fields()->currentText(), Panel1->operators()->currentText(), Panel1->word()->text(),
                       Panel1->caseMode());
        resultOpened();
    }
    // No rows returns true with the dialog still open; exactly one row clicks OK, which closes it.
    const int found = m_query.model().rowCount();
    if (found >= 2)
        return false; // the first row stays current; the rest of the handling is skipped
    if (found == 1)
        B_OK->click();
    return true;
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int section)
{
    const WaitCursor cursor;
    // QList::value gives an empty name for a section outside the field list.
    m_query.reorder(m_query.model().fieldNames().value(section));
    resultOpened();
}

void TF_PesquisaGlobal7::FormShow()
{
    if (m_wordSearch)
        Panel1->focusWord();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::showEvent(QShowEvent *event)
{
    SearchDialog::showEvent(event);
    // FormShow runs after the base show handler, so the focused widget is already on screen.
    guarded(this, [this] { FormShow(); });
}

bool TF_PesquisaGlobal7::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click anywhere in the viewport confirms, and the event still goes on to the base
    // filter.
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        B_OK->click();
    return SearchDialog::eventFilter(watched, event);
}

} // namespace agregar
