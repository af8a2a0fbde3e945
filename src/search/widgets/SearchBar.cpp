#include "SearchBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace agregar {

SearchBar::SearchBar(QWidget *parent)
    : QFrame(parent),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      Word_Search(new QLineEdit(this)),
      RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas"), this)),
      RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas"), this)),
      RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico"), this))
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumContentsLength(12);
    ComboBox2->addItems(operadores());
    RadioMaiuscula->setChecked(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(ComboBox1);
    layout->addWidget(ComboBox2);
    layout->addWidget(Word_Search, 1);
    layout->addSpacing(8);
    layout->addWidget(RadioMaiuscula);
    layout->addWidget(RadioMinuscula);
    layout->addWidget(RadioIdentico);
}

CaseMode SearchBar::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    return CaseMode::Maiusculas;
}

void SearchBar::setFields(const QStringList &entries, int selected)
{
    ComboBox1->clear();
    ComboBox1->addItems(entries);
    ComboBox1->setCurrentIndex(selected);
}

void SearchBar::setOperator(int position)
{
    ComboBox2->setCurrentIndex(position >= 0 && position < ComboBox2->count() ? position : -1);
}

} // namespace agregar
