/*
 * Builds the search bar's widgets and exposes their state. caseMode reads the radio buttons, while
 * setFields and setOperator bound their index before selecting. An event filter on the word field
 * does two jobs: it selects the word again when window activation brings the focus, and it turns a
 * plain Enter into wordEnter before the window's shortcuts see it. focusWord sets the flag the
 * filter reads, so it must be called before the window is activated.
 */
#include "SearchBar.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace agregar {

namespace {

bool isPlainEnter(const QKeyEvent *key)
{
    // Masking out KeypadModifier lets keypad Enter count as plain; Shift+Enter or Ctrl+Enter do
    // not match.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

SearchBar::SearchBar(QWidget *parent)
    : QFrame(parent),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      Word_Search(new QLineEdit(this)),
      Panel3(new QWidget(this)),
      RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas"), Panel3)),
      RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas"), Panel3)),
      RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico"), Panel3))
{
    // Object names let findChild and style sheets reach each part by name.
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // AdjustToContents widens the list to its longest name. The 12-character minimum keeps it from
    // collapsing while the list is empty.
    ComboBox1->setMinimumContentsLength(12);
    // Items are added in operadores() order, so the 0-based combo index is the 1-based default
    // operator minus one.
    ComboBox2->addItems(operadores());
    RadioMaiuscula->setChecked(true);
    // Oracle takes a literal of at most 4000 bytes (ORA-01704), the code page's single
    // bytes here, and the word's literal may carry a % at either end.
    Word_Search->setMaxLength(kMaxWordLength);
    // The bar filters its own word field's events; eventFilter hands events for any other object
    // to QFrame.
    Word_Search->installEventFilter(this);

    auto *caseModes = new QHBoxLayout(Panel3);
    caseModes->setContentsMargins(8, 0, 0, 0);
    caseModes->addWidget(RadioMaiuscula);
    caseModes->addWidget(RadioMinuscula);
    caseModes->addWidget(RadioIdentico);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(ComboBox1);
    layout->addWidget(ComboBox2);
    // Stretch 1 gives the word field all the spare width; the lists and the case buttons keep
    // their size hints.
    layout->addWidget(Word_Search, 1);
    layout->addWidget(Panel3);
}

CaseMode SearchBar::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    // With no button checked, the result falls back to Maiusculas, the mode selected at creation.
    return CaseMode::Maiusculas;
}

void SearchBar::setFields(const QStringList &entries, int selected)
{
    ComboBox1->clear();
    ComboBox1->addItems(entries);
    // addItems on an empty combo selects the first entry. Setting the index explicitly makes an
    // out-of-range selection show no entry instead.
    ComboBox1->setCurrentIndex(selected >= 0 && selected < ComboBox1->count() ? selected : -1);
}

void SearchBar::setOperator(int position)
{
    ComboBox2->setCurrentIndex(position >= 0 && position < ComboBox2->count() ? position : -1);
}

void SearchBar::focusWord()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // A line edit drops its selection when its window becomes active before it has the
    // focus; the word is selected again when the activation brings the focus.
    m_selectWordOnActivation = !window()->isActiveWindow();
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Word_Search)
        return QFrame::eventFilter(watched, event);
    // Only focus that comes from window activation clears the flag; focus by Tab or mouse leaves
    // it set for a later activation.
    if (event->type() == QEvent::FocusIn && m_selectWordOnActivation
        && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
        m_selectWordOnActivation = false;
        Word_Search->selectAll();
    }
    // ShortcutOverride arrives before KeyPress. Accepting it makes Qt deliver Enter to the word
    // field as a KeyPress instead of firing the window's Enter shortcut. The KeyPress then emits
    // wordEnter, and returning true keeps the line edit's own Enter handling from running too.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (isPlainEnter(static_cast<QKeyEvent *>(event))) {
            // Taken here, so that the window's Enter shortcut does not confirm.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else
                Q_EMIT wordEnter();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace agregar
