#pragma once

#include "SearchDialog.h"
#include "search/MultiSelectQuery.h"
#include "search/TParametrosPesquisa.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QFrame;
class QTableView;

namespace agregar {

// The library's multi-select search dialog: runs the caller's SELECT, filters it at once
// by the search bar and, when the statement has an active-state field, by the boxes
// Ativos and Inativos, and returns the values of the rows the user ticks (or of the one
// row chosen) as texts. One instance lives from the application object's creation to
// LibExit, held in F_PesquisaGlobal7Report. Between calls it keeps the word, the case
// mode and the enabled state of B_Localiza.
class TF_PesquisaGlobal7Report : public SearchDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    // What the next Open shows; every Open puts it back to its defaults, whatever the
    // outcome.
    TParametrosPesquisa parametrosPesquisa;
    // The returned field, 0-based: field ResultField of the result with single choice,
    // ResultField + 1 with multi-selection (SEL being field 0). Never changed by the
    // dialog.
    int ResultField = 0;

    // Shows the dialog modally over parametrosPesquisa. On OK: with multi-selection the
    // texts of the returned field of the ticked rows in the statement's order (of the
    // only row, ticked or not; none for an empty result); with single choice the text of
    // the current row's field (an empty text for an empty result). No list on Cancel,
    // Esc or the close box. Catches every error of its own: a statement that cannot run,
    // more fields than the grid's columns or a default position that is no number give
    // no list; a returned field beyond the fields gives the list as far as it was
    // filled. Callers get no list rather than an exception, and no message.
    std::optional<QStringList> Open();

    // The predicate of a filter line for an operator text and a word; changes nothing.
    QString Predicado(const QString &operador, const QString &valor) const;

    // The statement as the last run sent it.
    const QStringList &statementLines() const { return m_query.statement().lines(); }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool B_LocalizaClick() override;

private:
    void createParts();
    void bindColumns();
    int showModal();
    void FormShow();
    void chkClick();
    void cxGrid1DBTableView1DblClick();
    void changeTicks(MultiSelectModel::TickChange change);
    // After every run: the first row current.
    void resultOpened();
    int currentRow() const;
    void LimpaParametros();

    MultiSelectQuery m_query;
    bool m_activeState = false; // pnlAtivo shown
    bool vAtualizandoCheck = false;

    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QTableView *cxGrid1;
    QFrame *pnlMultiplasSelecao;
};

// The library-wide multi-select search dialog; null before the application object
// exists and after LibExit.
extern TF_PesquisaGlobal7Report *F_PesquisaGlobal7Report;

} // namespace agregar
