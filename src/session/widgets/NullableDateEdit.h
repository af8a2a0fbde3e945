#pragma once

#include <QComboBox>
#include <QDate>

class QCalendarWidget;

namespace agregar {

class DateCalendarPopup;

// A date edit that can be empty, as the host's date edits are: a masked entry
// ("__/__/____") that takes the typed digits as they come, day, month and year, with a
// drop-down calendar. Digits typed into an empty edit fill it from the left; the text
// is not corrected section by section while it is typed. Day and month with no year
// stand for the current year. The date is checked when the user leaves the edit: a
// wrong or incomplete date is a message, and the focus stays. An empty edit shows
// nothing until it has the focus and reads as a null date.
class NullableDateEdit : public QComboBox
{
    Q_OBJECT

public:
    // Earliest real date; one day after the zero of the host's date scale (30/12/1899),
    // which no period may use.
    static QDate firstDate() { return QDate(1899, 12, 31); }
    // The message when the user leaves the edit showing a text that is not a date: a
    // wrong date as shown, an incomplete one as far as it was typed.
    static QString invalidDateMessage(const QString &shown);

    explicit NullableDateEdit(QWidget *parent = nullptr);
    ~NullableDateEdit() override;

    // No date: the edit is empty, or what it holds is not (yet) a date.
    bool isNull() const;
    // Empties the edit.
    void clear();
    // The date the text stands for; a null QDate when it stands for none.
    QDate value() const;
    // Shows date; an invalid date, or one before firstDate(), empties the edit.
    void setValue(const QDate &date);
    QDate date() const { return value(); }
    void setDate(const QDate &date) { setValue(date); }
    // The text shown: the date or what was typed; empty when the edit is empty.
    QString text() const;

    // The drop-down calendar (F4, Alt+Down or the drop-down button open it).
    QCalendarWidget *calendarWidget() const;
    DateCalendarPopup *calendarPopup() const { return m_popup; }
    void showPopup() override;
    void hidePopup() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The date the text stands for changed (null: none).
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setMasked(bool masked);
    void textEdited();
    void refuseWrongDate();

    DateCalendarPopup *m_popup = nullptr;
    QDate m_reported;
};

} // namespace agregar
