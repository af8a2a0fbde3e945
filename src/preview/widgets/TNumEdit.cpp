#include "TNumEdit.h"

#include "preview/NumberKeys.h"
#include "preview/NumberText.h"
#include "session/FormatSettings.h"
#include "session/widgets/SystemBeep.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace agregar {

namespace {

// QLineEdit's own inset of the text inside its contents rectangle.
constexpr int HorizontalMargin = 2;

QChar decimalSeparator()
{
    return FormatSettings::library().decimalSeparator();
}

// Ctrl+letter other than the clipboard keys: a refused key in the field, so a window
// shortcut on it (Ctrl+Z, Ctrl+G) may take it first.
bool isWindowControlLetter(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::ControlModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z && key->key() != Qt::Key_C
        && key->key() != Qt::Key_V && key->key() != Qt::Key_X;
}

// Focus that leaves with the window's deactivation or for a popup menu comes back
// without the field having been left.
bool passesThrough(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TNumEdit::~TNumEdit() = default;

int TNumEdit::Decimals() const
{
    return m_decimals;
}

void TNumEdit::setDecimals(int decimals)
{
    // An unsigned byte.
    m_decimals = qBound(0, decimals, 255);
    showFixedText();
}

double TNumEdit::MaxValue() const
{
    return m_maxValue;
}

void TNumEdit::setMaxValue(double value)
{
    m_maxValue = value;
}

double TNumEdit::MinValue() const
{
    return m_minValue;
}

void TNumEdit::setMinValue(double value)
{
    m_minValue = value;
}

bool TNumEdit::ShowSeparator() const
{
    return m_showSeparator;
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::Value() const
{
    return numberTextValue(text(), objectName(), decimalSeparator());
}

void TNumEdit::setValue(double value)
{
    setText(fixedNumberText(value, m_decimals, decimalSeparator()));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::formattedText() const
{
    const FormatSettings &format = FormatSettings::library();
    if (m_showSeparator)
        return groupedNumberText(Value(), m_decimals, format.decimalSeparator(), format.thousandSeparator());
    return fixedNumberText(Value(), m_decimals, format.decimalSeparator());
}

void TNumEdit::showFixedText()
{
    setValue(Value());
}

bool TNumEdit::inRange() const
{
    const double value = Value();
    return (m_minValue == 0 && m_maxValue == 0) || (m_minValue <= value && value <= m_maxValue);
}

bool TNumEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isWindowControlLetter(static_cast<QKeyEvent *>(event))) {
        // QLineEdit would claim Ctrl+Z (undo), Ctrl+A and others for itself.
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    if (m_entered) {
        // The window came back, a popup closed, or the focus returned after a value out of
        // range: the field was never left.
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    m_clickEntered = event->reason() == Qt::MouseFocusReason;
    setText(fixedNumberText(Value(), m_decimals, decimalSeparator()));
    // QLineEdit selects everything itself on Tab; here that comes after entered().
    const bool keyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason;
    QFocusEvent plain(QEvent::FocusIn, keyboard ? Qt::OtherFocusReason : event->reason());
    QLineEdit::focusInEvent(&plain);
    Q_EMIT entered();
    selectAll();
}

// A field whose window closes was left without a range check: shown again, it is
// entered afresh.
void TNumEdit::hideEvent(QHideEvent *event)
{
    QLineEdit::hideEvent(event);
    m_entered = false;
    m_clickEntered = false;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (passesThrough(event))
        return;
    m_clickEntered = false;
    if (inRange()) {
        m_entered = false;
        update();
        Q_EMIT exited();
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
        Q_EMIT outOfRange();
    else
        SystemBeep::sound();
    selectAll();
    setFocus(Qt::OtherFocusReason);
    // A hidden or disabled field cannot take the focus back; it was left after all.
    if (!hasFocus())
        m_entered = false;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // Qt gives the focus before the press arrives, so the entry by this click was noted.
    const bool entering = m_clickEntered;
    m_clickEntered = false;
    QLineEdit::mousePressEvent(event);
    if (entering && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // Frame and background as the style draws them for any line edit.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QString shown = formattedText();
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(shown);
    const int right = area.x() + area.width();
    int x = area.x() + HorizontalMargin;
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        x = right - width - HorizontalMargin - 1;
    else if (horizontal & Qt::AlignHCenter)
        x = (area.x() + right - width) / 2;
    // Vertically where QLineEdit puts its text, so nothing moves when the focus comes.
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;

    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, top + metrics.ascent(), shown);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event);
    const QString typed = numberKeyCharacters(event->key(), event->modifiers(), event->text());
    if (typed.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed)
        typeCharacter(c);
    event->accept();
}

void TNumEdit::typeCharacter(QChar character)
{
    const NumberEditState before{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                 int(selectedText().size())};
    const NumberKeyResult result = numberKeyPress(before, character, {m_decimals, decimalSeparator(), objectName()});
    if (result.beep)
        SystemBeep::sound();
    if (result.state != before) {
        if (result.state.text != before.text)
            setText(result.state.text);
        if (result.state.selLength > 0)
            setSelection(result.state.selStart, result.state.selLength);
        else
            setCursorPosition(result.state.selStart);
    }
    switch (result.character.unicode()) {
    case 0:
        break;
    case NumberKey::Backspace:
        backspace();
        break;
    case NumberKey::Copy:
        copy();
        break;
    case NumberKey::Cut:
        cut();
        break;
    case NumberKey::Paste:
        if (fits(QGuiApplication::clipboard()->text()))
            paste();
        break;
    default:
        if (fits(QString(result.character)))
            insert(QString(result.character));
        break;
    }
}

bool TNumEdit::fits(const QString &inserted) const
{
    // The field does not scroll: what would not fit in its width is not typed.
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().size(), inserted);
    else
        after.insert(cursorPosition(), inserted);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    return fontMetrics().horizontalAdvance(after) + 1 + cursorWidth <= area.width() - 2 * HorizontalMargin;
}

} // namespace agregar
