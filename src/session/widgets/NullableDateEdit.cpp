#include "NullableDateEdit.h"

#include "session/Clock.h"
#include "session/FormatSettings.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace agregar {

NullableDateEdit::NullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(FormatSettings::library().shortDateFormat());
    setMinimumDate(firstDate().addDays(-1));
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    // An empty edit opens its calendar on today's month, not on the sentinel's.
    calendarWidget()->installEventFilter(this);
    clear();
}

bool NullableDateEdit::isNull() const
{
    return date() <= minimumDate();
}

void NullableDateEdit::clear()
{
    setDate(minimumDate());
}

QDate NullableDateEdit::value() const
{
    return isNull() ? QDate() : date();
}

void NullableDateEdit::setValue(const QDate &date)
{
    if (!date.isValid() || date < firstDate())
        clear();
    else
        setDate(date);
}

void NullableDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && !isNull() && lineEdit()->selectedText() == lineEdit()->text()) {
        clear();
        event->accept();
        return;
    }
    // Digits typed into an empty edit start from today, and digits typed over the whole
    // text start at the day, so that they fill the date from its first section.
    if (!event->text().isEmpty() && event->text().at(0).isDigit()) {
        const bool allSelected = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
        if (isNull())
            setDate(Clock::now().date());
        if (isNull() || allSelected)
            setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

bool NullableDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && isNull()) {
        const QDate today = Clock::now().date();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace agregar
