#include "NullableDateEdit.h"

#include "DateCalendarPopup.h"
#include "session/Clock.h"
#include "session/Dialogs.h"
#include "session/widgets/HandlerGuard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace agregar {

namespace {
// Day, month and year in the library's short date format; the blank is the underscore.
const QString kMask = QStringLiteral("99/99/9999;_");
const QString kFormat = QStringLiteral("dd/MM/yyyy");
constexpr QChar kBlank = u'_';

// What the text of the edit stands for.
struct Entry
{
    enum class State { Empty, Date, Wrong };
    State state = State::Empty;
    QDate date;
};

Entry interpret(const QString &text)
{
    using State = Entry::State;
    if (text.isEmpty())
        return {};
    if (text.size() != kFormat.size())
        return {State::Wrong, {}};
    const QStringView all(text);
    const QStringView day = all.mid(0, 2);
    const QStringView month = all.mid(3, 2);
    const QStringView year = all.mid(6, 4);
    const auto blank = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c == kBlank; });
    };
    const auto filled = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (blank(day) && blank(month) && blank(year))
        return {};
    if (!filled(day) || !filled(month) || !(filled(year) || blank(year)))
        return {State::Wrong, {}};
    const int y = blank(year) ? Clock::now().date().year() : year.toInt();
    const QDate date(y, month.toInt(), day.toInt());
    if (!date.isValid() || date < NullableDateEdit::firstDate())
        return {State::Wrong, {}};
    return {State::Date, date};
}

// Leaving by the user's own move, not by a box, a menu or another window taking the focus.
bool leftByTheUser(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason;
}
} // namespace

QString NullableDateEdit::invalidDateMessage(const QString &shown)
{
    // A date partly typed is named as typed, without the mask's blanks after it.
    if (!shown.contains(kBlank))
        return QStringLiteral("'%1' não é uma data válida.").arg(shown);
    qsizetype end = shown.size();
    while (end > 0 && !shown.at(end - 1).isDigit())
        --end;
    return QStringLiteral("A data '%1' está incompleta.").arg(shown.left(end));
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : QComboBox(parent)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("dateText"));
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    m_popup = new DateCalendarPopup(this);
    m_popup->calendar()->setDateRange(firstDate(), QDate(9999, 12, 31));

    connect(edit, &QLineEdit::textChanged, this, &NullableDateEdit::textEdited);
    connect(m_popup, &DateCalendarPopup::picked, this, [this](const QDate &date) {
        setValue(date);
        lineEdit()->selectAll();
    });
    connect(m_popup, &DateCalendarPopup::cleared, this, &NullableDateEdit::clear);
}

NullableDateEdit::~NullableDateEdit() = default;

bool NullableDateEdit::isNull() const
{
    return !value().isValid();
}

void NullableDateEdit::clear()
{
    setValue(QDate());
}

QDate NullableDateEdit::value() const
{
    return interpret(lineEdit()->displayText()).date;
}

void NullableDateEdit::setValue(const QDate &date)
{
    if (date.isValid() && date >= firstDate()) {
        setMasked(true);
        lineEdit()->setText(date.toString(kFormat));
    } else {
        lineEdit()->setText(QString());
        setMasked(hasFocus());
    }
}

QString NullableDateEdit::text() const
{
    const QString shown = lineEdit()->displayText();
    return interpret(shown).state == Entry::State::Empty ? QString() : shown;
}

QCalendarWidget *NullableDateEdit::calendarWidget() const
{
    return m_popup->calendar();
}

void NullableDateEdit::showPopup()
{
    m_popup->open(value(), Clock::now().date());
}

void NullableDateEdit::hidePopup()
{
    m_popup->hide();
}

QSize NullableDateEdit::sizeHint() const
{
    // The size of Qt's own date edit, which these edits replace in the windows' layouts:
    // a date with a blank and the cursor, in a spin box's frame...
    ensurePolished();
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 ")) + 2;
    QStyleOptionSpinBox spinBox;
    spinBox.initFrom(this);
    spinBox.frame = true;
    spinBox.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    QSize size =
        style()->sizeFromContents(QStyle::CT_SpinBox, &spinBox, QSize(text, lineEdit()->sizeHint().height()), this);
    // ...but wide enough for the whole date in this style's drop-down frame (a style
    // sheet on a parent widens it), so that the text never scrolls.
    QStyleOptionComboBox comboBox;
    initStyleOption(&comboBox);
    comboBox.rect = QRect(QPoint(0, 0), size);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &comboBox, QStyle::SC_ComboBoxEditField, this);
    // The line edit's own margins, two pixels each side, and its cursor.
    const int whole = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 2 * 2 + 1;
    size.rwidth() += qMax(0, whole - field.width());
    return size;
}

QSize NullableDateEdit::minimumSizeHint() const
{
    return sizeHint();
}

void NullableDateEdit::keyPressEvent(QKeyEvent *event)
{
    setMasked(true);
    // Digits typed into an empty edit fill it from the left, wherever the cursor was.
    if (!event->text().isEmpty() && event->text().at(0).isDigit()
        && interpret(lineEdit()->displayText()).state == Entry::State::Empty)
        lineEdit()->setCursorPosition(0);
    QComboBox::keyPressEvent(event);
}

void NullableDateEdit::mousePressEvent(QMouseEvent *event)
{
    // Anywhere on the drop-down button, its frame included, opens the calendar.
    if (event->button() == Qt::LeftButton) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QPoint at = event->position().toPoint();
        const bool onButton =
            style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, at, this) == QStyle::SC_ComboBoxArrow
            || at.x() > lineEdit()->geometry().right();
        if (onButton) {
            if (!m_popup->isVisible())
                showPopup();
            event->accept();
            return;
        }
    }
    QComboBox::mousePressEvent(event);
}

void NullableDateEdit::focusInEvent(QFocusEvent *event)
{
    setMasked(true);
    QComboBox::focusInEvent(event);
    // Entered from the keyboard or sent back by the window (after a message on the
    // period, say), the whole date is selected: what is typed replaces it. A click puts
    // the cursor where it falls; coming back from a menu or another window changes nothing.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
        || reason == Qt::OtherFocusReason)
        lineEdit()->selectAll();
}

void NullableDateEdit::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    const Entry entry = interpret(lineEdit()->displayText());
    switch (entry.state) {
    case Entry::State::Empty:
        setMasked(false);
        break;
    case Entry::State::Date:
        // A date typed without its year shows the year it took.
        if (lineEdit()->displayText() != entry.date.toString(kFormat))
            lineEdit()->setText(entry.date.toString(kFormat));
        break;
    case Entry::State::Wrong:
        // Checked once the focus has settled on the control the user went to: a box
        // opened in the middle of the focus change would leave that control half
        // pressed.
        if (leftByTheUser(event->reason()))
            QMetaObject::invokeMethod(this, &NullableDateEdit::refuseWrongDate, Qt::QueuedConnection);
        break;
    }
}

void NullableDateEdit::setMasked(bool masked)
{
    if (masked != lineEdit()->inputMask().isEmpty())
        return;
    lineEdit()->setInputMask(masked ? kMask : QString());
}

void NullableDateEdit::textEdited()
{
    const QDate now = value();
    if (now == m_reported)
        return;
    m_reported = now;
    Q_EMIT dateChanged(now);
}

// The user left a date that is no date: the message, and back to the edit with the
// text as it was, selected.
void NullableDateEdit::refuseWrongDate()
{
    const QString shown = lineEdit()->displayText();
    if (!isVisible() || !isEnabled() || hasFocus() || interpret(shown).state != Entry::State::Wrong)
        return;
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    guarded(window(), [&] { Dialogs::warning(invalidDateMessage(shown)); });
    setFocus(Qt::OtherFocusReason);
    lineEdit()->selectAll();
}

} // namespace agregar
