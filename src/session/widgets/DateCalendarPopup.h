#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QPushButton;

namespace agregar {

// The drop-down calendar of a date edit: a month to pick a day from (a click, or Enter
// on the day chosen with the arrows), and the buttons "Hoje" and "Limpar". A click on
// the owner's drop-down button while it is open only closes it.
class DateCalendarPopup : public QWidget
{
    Q_OBJECT

public:
    explicit DateCalendarPopup(QWidget *owner);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *todayButton() const { return m_today; }
    QPushButton *clearButton() const { return m_clear; }

    // Opens under the owner (above it near the screen's bottom) on date, or on today's
    // month with today chosen when date is null.
    void open(const QDate &date, const QDate &today);

Q_SIGNALS:
    void picked(const QDate &date);
    void cleared();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *m_owner;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_today = nullptr;
    QPushButton *m_clear = nullptr;
    QDate m_todayDate;
};

} // namespace agregar
