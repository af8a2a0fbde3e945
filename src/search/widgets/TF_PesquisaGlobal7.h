#pragma once

#include "SearchDialog.h"
#include "search/PgStyle.h"
#include "search/SearchQuery.h"

#include <QString>
#include <QVariant>

class QTableView;

namespace agregar {

// The library's search dialog: runs a caller's SELECT, shows its rows, lets the user
// narrow them by one column with an operator and a word (pgWordSearch) and reorder them
// by a column title, and returns one field of the row the user confirms. One instance
// lives from the application object's creation to LibExit, held in F_PesquisaGlobal7.
// Between calls it keeps the word, the case mode and the enabled state of B_Localiza;
// every call starts again from the caller's statement.
class TF_PesquisaGlobal7 : public SearchDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Shows the dialog modally over SQL (a complete SELECT without a semicolon).
    // ResultField and DefaultField are 1-based positions among all fields of the result,
    // a ROWID field included; DefaultOperator is 1-based in the operator list ("Iniciado",
    // "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"); DefaultField and
    // DefaultOperator count only with pgWordSearch. A non-empty OrderField orders the
    // first result by that field. Returns the value of field ResultField of the confirmed
    // row in the field's own type; a null QVariant on cancel, Esc, the close box, or OK
    // on an empty result. An error while the statement first runs leaves Open, before the
    // window shows, as an exception (DatabaseError); so does a ResultField out of range
    // once the user confirms.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // The predicate of a filter line for an operator text and a word; changes nothing.
    QString Predicado(const QString &operador, const QString &valor) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool B_LocalizaClick() override;

private:
    void DBGrid1TitleClick(int section);
    void FormShow();
    // After every opening of the result: ROWID columns hidden, the first row current.
    void resultOpened();
    QVariant currentValue(int ResultField) const;

    SearchQuery m_query;
    bool m_wordSearch = false;

    QTableView *DBGrid1;
};

// The library-wide search dialog; null before the application object exists and after
// LibExit.
extern TF_PesquisaGlobal7 *F_PesquisaGlobal7;

} // namespace agregar
