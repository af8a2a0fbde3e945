#pragma once

#include "search/Predicado.h"

#include <QFrame>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace agregar {

// The search bar of the search dialogs (Panel1): the field list ComboBox1, the operator
// list ComboBox2, the word Word_Search and the case-mode buttons RadioMaiuscula,
// RadioMinuscula and RadioIdentico, Maiúsculas selected at creation.
class SearchBar : public QFrame
{
    Q_OBJECT

public:
    explicit SearchBar(QWidget *parent = nullptr);

    QComboBox *fields() const { return ComboBox1; }
    QComboBox *operators() const { return ComboBox2; }
    QLineEdit *word() const { return Word_Search; }

    CaseMode caseMode() const;
    // The field list with entry selected (-1: none).
    void setFields(const QStringList &entries, int selected);
    // Position (0-based) in the operator list; outside it, none.
    void setOperator(int position);

private:
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
};

} // namespace agregar
