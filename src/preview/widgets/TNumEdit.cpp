#include "TNumEdit.h"

#include "session/FormatSettings.h"

#include <QFocusEvent>
#include <QKeyEvent>

// Interim shell: the full control replaces it.
namespace agregar {

namespace {
int g_decimals = 0;
}

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }
TNumEdit::~TNumEdit() = default;
int TNumEdit::Decimals() const { return g_decimals; }
void TNumEdit::setDecimals(int decimals) { g_decimals = decimals; }
double TNumEdit::MaxValue() const { return 0; }
void TNumEdit::setMaxValue(double) {}
double TNumEdit::MinValue() const { return 0; }
void TNumEdit::setMinValue(double) {}
bool TNumEdit::ShowSeparator() const { return true; }
void TNumEdit::setShowSeparator(bool) {}
double TNumEdit::Value() const { return text().toDouble(); }
void TNumEdit::setValue(double value)
{
    setText(QString::number(value, 'f', 0));
    if (hasFocus())
        selectAll();
}
QString TNumEdit::formattedText() const { return text(); }
void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT entered();
    selectAll();
}
void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT exited();
}
void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event);
    QLineEdit::keyPressEvent(event);
}

} // namespace agregar
