#pragma once

#include "search/Predicado.h"

#include <QFrame>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace agregar {

// The search bar of the search dialogs (Panel1): the field list ComboBox1, the operator
// list ComboBox2, the word Word_Search and, in Panel3 at its right end, the case-mode
// buttons RadioMaiuscula, RadioMinuscula and RadioIdentico, Maiúsculas selected at
// creation.
class SearchBar : public QFrame
{
    Q_OBJECT

public:
    explicit SearchBar(QWidget *parent = nullptr);

    static constexpr int kMaxWordLength = 3998;

    QComboBox *fields() const { return ComboBox1; }
    QComboBox *operators() const { return ComboBox2; }
    QLineEdit *word() const { return Word_Search; }

    CaseMode caseMode() const;
    // The field list with entry selected (-1: none).
    void setFields(const QStringList &entries, int selected);
    // Position (0-based) in the operator list; outside it, none.
    void setOperator(int position);
    // Focus to the word with its whole text selected, also when the window becomes
    // active only after the focus was set.
    void focusWord();

Q_SIGNALS:
    // Enter in the word field, which belongs to the field's own menu, not to the
    // window's OK.
    void wordEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QWidget *Panel3;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    bool m_selectWordOnActivation = false;
};

} // namespace agregar
