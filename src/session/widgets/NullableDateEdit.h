#pragma once

#include <QDate>
#include <QDateEdit>

namespace agregar {

// A date edit that can be empty, as the host's date edits are: empty shows nothing and
// reads as a null date. The day before the real range stands for "empty" (Qt's special
// value), so the editor keeps all of QDateEdit's keyboard and calendar behaviour.
// Delete or Backspace over the whole text empties it; digits typed into an empty edit,
// or over the whole text, fill the date from the day on.
class NullableDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    // Earliest real date; one day after the zero of the host's date scale (30/12/1899),
    // which no period may use.
    static QDate firstDate() { return QDate(1899, 12, 31); }

    explicit NullableDateEdit(QWidget *parent = nullptr);

    bool isNull() const;
    // Empties the edit.
    void clear() override;
    // The date shown; a null QDate when empty.
    QDate value() const;
    // Shows date; an invalid date, or one before firstDate(), empties the edit.
    void setValue(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace agregar
