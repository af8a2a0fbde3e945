/*
 * Drives NullableDateEdit, a date edit that can hold no date, both through its API and through
 * real keys and clicks in a shown window. Tests that depend on today's date fix the clock with
 * ScopedClockShift. Every test installs a ScriptedDialogs backend in init, and its verify in
 * cleanup reports any expected warning left unmet. Keys sent through Form reach whatever widget
 * has the focus, so focus moves by Tab or by click as the user's would. Queued work is run before
 * asserting that nothing more follows.
 */
#include "session/Clock.h"
#include "session/widgets/DateCalendarPopup.h"
#include "session/widgets/NullableDateEdit.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace agregar;

namespace {
// Today is 20 March 2024.
qint64 march20()
{
    // Seconds from the real current time to noon on that day; ScopedClockShift takes this as its
    // shift.
    return QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
}

// A window with a line edit before the date edit and one after it, as the period fields
// sit between other controls; keys and clicks go through the window, to whatever has
// the focus, as the user's do.
struct Form
{
    // Members are built in declaration order, so window exists before the three children parented
    // to it, and it deletes them when the Form goes.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    NullableDateEdit *date = new NullableDateEdit(&window);
    QLineEdit *after = new QLineEdit(&window);

    // Creation order gives the Tab chain: before, date, after.
    Form()
    {
        before->setObjectName(QStringLiteral("before"));
        after->setObjectName(QStringLiteral("after"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(after);
    }
    // Returns false if the window never becomes active or the focus does not land in before. Each
    // test therefore starts one Tab away from the date edit.
    bool open()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        before->setFocus(Qt::OtherFocusReason);
        return QApplication::focusWidget() == before;
    }
    QWindow *handle() const { return window.windowHandle(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the window handle rather than to a widget, so Qt delivers it to the focus widget
        // as it does a real key.
        QTest::keyClick(handle(), key, modifiers);
    }
    void type(const QString &keys)
    {
        // Each character is turned into a Latin-1 key code for keyClick; the strings typed here
        // are digits.
        for (QChar c : keys)
            QTest::keyClick(handle(), c.toLatin1());
    }
    // Runs what the edit left for later (its refusal of a wrong date is a queued call):
    // once that has run, nothing more can come of what was done.
    static void runWhatIsQueued() { QCoreApplication::processEvents(); }
    void click(QWidget *widget, QPoint at)
    {
        // The point is mapped into window coordinates because the click goes to the window handle,
        // which finds the widget under it.
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(&window, at));
    }
    // The date edit's drop-down button, in the edit's coordinates.
    QRect button() const
    {
        // The button runs from just right of the inner line edit to the edit's last column, width
        // minus one, over the edit's full height.
        return QRect(QPoint(date->lineEdit()->geometry().right() + 1, 0),
                     QPoint(date->width() - 1, date->height() - 1));
    }
};
} // namespace

class TestNullableDateEdit : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object; init and cleanup wrap it in a new ScopedDialogBackend for
    // each test, so warnings the edit raises are recorded here.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScopedDialogBackend> m_backend;

private Q_SLOTS:
    void init() { m_backend = std::make_unique<ScopedDialogBackend>(&m_dialogs); }
    // The unmet expectations are read before the backend is released and the script cleared. The
    // check comes last because QVERIFY2 returns on failure, and the next test must still start
    // clean.
    void cleanup()
    {
        const QString unmet = m_dialogs.verify();
        m_backend.reset();
        m_dialogs.clear();
        QVERIFY2(unmet.isEmpty(), qPrintable(unmet));
    }

    void startsEmpty()
    {
        NullableDateEdit edit;
        QVERIFY(edit.isNull());
        QVERIFY(!edit.value().isValid());
        // An edit never given a value is null, and its text is empty once trimmed.
        QCOMPARE(edit.text().trimmed(), QString());
    }

    void setValue_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("text");
        QTest::newRow("a date") << QDate(2026, 12, 31) << false << "31/12/2026";
        QTest::newRow("invalid date empties") << QDate() << true << "";
        // 30/12/1899 is the zero of the date scale and empties the edit, as do earlier dates and
        // an invalid QDate. The day after, 31/12/1899, is kept.
        QTest::newRow("zero of the date scale empties") << QDate(1899, 12, 30) << true << "";
        QTest::newRow("before the scale empties") << QDate(1752, 9, 14) << true << "";
        QTest::newRow("first real date") << QDate(1899, 12, 31) << false << "31/12/1899";
    }
    void setValue()
    {
        QFETCH(QDate, date);
        QFETCH(bool, isNull);
        QFETCH(QString, text);
        NullableDateEdit edit;
        // A date is set before the spy starts, so every row, including the ones that empty the
        // edit, makes exactly one change to count.
        edit.setValue(QDate(2024, 3, 1));
        QSignalSpy changes(&edit, &NullableDateEdit::dateChanged);
        edit.setValue(date);
        QCOMPARE(edit.isNull(), isNull);
        QCOMPARE(edit.value(), isNull ? QDate() : date);
        // date() agrees with value(), so a null edit gives an invalid QDate from both.
        QCOMPARE(edit.date(), edit.value());
        QCOMPARE(edit.text().trimmed(), text);
        QCOMPARE(changes.count(), 1);
        // The signal carries the new value, which is an invalid QDate for the rows that empty the
        // edit.
        QCOMPARE(changes.first().first().toDate(), edit.value());
    }

    void clear()
    {
        NullableDateEdit edit;
        edit.setValue(QDate(2024, 3, 1));
        edit.clear();
        QVERIFY(edit.isNull());
    }

    void eraseKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("text");
        // Erasing the whole text leaves the edit null with empty text.
        QTest::newRow("Delete over all") << int(Qt::Key_Delete) << true << "";
        QTest::newRow("Backspace over all") << int(Qt::Key_Backspace) << true << "";
        // The rest of the date stays; what is left is no date until the day is typed.
        QTest::newRow("Delete over the day") << int(Qt::Key_Delete) << false << "__/03/2024";
    }
    void eraseKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, selectAll);
        QFETCH(QString, text);
        NullableDateEdit edit;
        edit.setValue(QDate(2024, 3, 15));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        if (selectAll)
            edit.lineEdit()->selectAll();
        else
            edit.lineEdit()->setSelection(0, 2);
        // The key goes to the edit itself; the selection set just before decides what is erased.
        QTest::keyClick(&edit, Qt::Key(key));
        QVERIFY(edit.isNull());
        QCOMPARE(edit.text(), text);
    }

    void typedDigits_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("into an empty edit") << QDate() << false << "15032024" << QDate(2024, 3, 15);
        // With only day and month typed, the year comes from the shifted clock, so 0102 gives 1
        // February 2024.
        QTest::newRow("day and month only, into an empty edit") << QDate() << false << "0102" << QDate(2024, 2, 1);
        QTest::newRow("over the whole text") << QDate(2026, 12, 15) << true << "31122026" << QDate(2026, 12, 31);
    }
    void typedDigits()
    {
        QFETCH(QDate, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Fixes the year that incomplete input takes.
        const ScopedClockShift clock(march20());
        NullableDateEdit edit;
        edit.setValue(start);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        if (selectAll)
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.value(), date);
    }

    // Typed as the user types, into the active window: into the edit by Tab, out of it by
    // Tab or by a click on the next control.
    void typedThroughTheWindow_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByClick");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("into an empty field") << QDate() << "15032024" << false << QDate(2024, 3, 15) << "15/03/2024";
        // The new day does not fit the old month, yet only the complete typed date is judged.
        QTest::newRow("31/12 over a 30-day month")
            << QDate(2026, 11, 30) << "31122026" << false << QDate(2026, 12, 31) << "31/12/2026";
        QTest::newRow("29/02 over another year")
            << QDate(2023, 1, 31) << "29022024" << false << QDate(2024, 2, 29) << "29/02/2024";
        // Day and month alone take the clock's year, 2024, not the year of the date they replace.
        QTest::newRow("day and month: this year")
            << QDate(2026, 11, 30) << "0102" << false << QDate(2024, 2, 1) << "01/02/2024";
        QTest::newRow("left by a click") << QDate() << "01012025" << true << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("an empty field left by Tab stays empty") << QDate() << "" << false << QDate() << "";
        QTest::newRow("an empty field left by a click stays empty") << QDate() << "" << true << QDate() << "";
        QTest::newRow("emptied with Delete") << QDate(2026, 11, 30) << "\x7f" << false << QDate() << "";
    }
    void typedThroughTheWindow()
    {
        QFETCH(QDate, start);
        QFETCH(QString, typed);
        QFETCH(bool, leaveByClick);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        const ScopedClockShift clock(march20());
        Form form;
        form.date->setValue(start);
        QVERIFY(form.open());
        form.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.date);
        // While the edit has the focus, an empty value shows the mask __/__/____; once it is left,
        // the text is empty.
        QCOMPARE(form.date->lineEdit()->displayText(), start.isValid() ? start.toString("dd/MM/yyyy") : "__/__/____");
        // "\x7f" marks the row that erases with Delete instead of typing.
        if (typed == QStringLiteral("\x7f"))
            form.key(Qt::Key_Delete);
        else
            form.type(typed);
        if (leaveByClick)
            form.click(form.after, QPoint(5, 5));
        else
            form.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.after);
        QCOMPARE(form.date->value(), date);
        QCOMPARE(form.date->text(), text);
        QCOMPARE(form.date->lineEdit()->displayText(), text); // nothing shown for an empty field
        // Checking again after the queue runs rules out a late refusal pulling the focus back or
        // showing a dialog.
        Form::runWhatIsQueued();
        QCOMPARE(QApplication::focusWidget(), form.after);
        QCOMPARE(m_dialogs.shown().size(), 0);
    }

    // Sent back to the edit by the window (after a message on the period), the date is
    // selected: what is typed replaces it.
    void focusedByTheWindowSelectsAll()
    {
        Form form;
        form.date->setValue(QDate(2026, 11, 30));
        QVERIFY(form.open());
        // OtherFocusReason is the reason given when code moves the focus, as the window does after
        // a message, unlike a Tab.
        form.date->setFocus(Qt::OtherFocusReason);
        QCOMPARE(form.date->lineEdit()->selectedText(), QStringLiteral("30/11/2026"));
        form.type(QStringLiteral("01032024"));
        QCOMPARE(form.date->value(), QDate(2024, 3, 1));
    }

    // Digits typed into an empty field start at the day, wherever the click put the cursor.
    void clickedIntoAnEmptyField()
    {
        Form form;
        QVERIFY(form.open());
        // Width minus 4 of the inner line edit puts the click near the end of the mask, far from
        // the day.
        form.click(form.date->lineEdit(), QPoint(form.date->lineEdit()->width() - 4, form.date->height() / 2));
        QCOMPARE(QApplication::focusWidget(), form.date);
        form.type(QStringLiteral("05062025"));
        QCOMPARE(form.date->value(), QDate(2025, 6, 5));
    }

    void wrongDateOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaveByClick");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // A complete text that is not a date is quoted whole. An incomplete one is quoted up to
        // its last typed digit, so typing 311 quotes 31/1.
        const QString wrong = QStringLiteral("'%1' não é uma data válida.");
        const QString incomplete = QStringLiteral("A data '%1' está incompleta.");
        QTest::newRow("31 February") << "31022026" << false << "31/02/2026" << wrong.arg("31/02/2026");
        QTest::newRow("month 13") << "01132026" << true << "01/13/2026" << wrong.arg("01/13/2026");
        QTest::newRow("one digit") << "3" << false << "3_/__/____" << incomplete.arg("3");
        QTest::newRow("day and month partly typed") << "311" << false << "31/1_/____" << incomplete.arg("31/1");
        QTest::newRow("year partly typed") << "311220" << false << "31/12/20__" << incomplete.arg("31/12/20");
        QTest::newRow("before the date scale") << "30121899" << true << "30/12/1899" << wrong.arg("30/12/1899");
    }
    void wrongDateOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leaveByClick);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Form form;
        form.date->setValue(QDate(2026, 11, 30));
        QVERIFY(form.open());
        form.key(Qt::Key_Tab);
        form.type(typed);
        // The edit is null as soon as the text is wrong or incomplete, before it is left.
        QVERIFY(form.date->isNull());
        // The expectation is registered before leaving. The refusal comes through a queued call,
        // so QTRY_COMPARE waits for the dialog.
        m_dialogs.expectWarning(message);
        if (leaveByClick)
            form.click(form.after, QPoint(5, 5));
        else
            form.key(Qt::Key_Tab);
        QTRY_COMPARE(m_dialogs.shown().size(), 1);
        // The warning is parented on the window that holds the edit.
        QCOMPARE(m_dialogs.shown().first().parent, &form.window);
        // Back in the edit, with the text as typed, all of it selected.
        QTRY_COMPARE(QApplication::focusWidget(), form.date);
        QCOMPARE(form.date->lineEdit()->displayText(), shown);
        QCOMPARE(form.date->lineEdit()->selectedText(), shown);
        QVERIFY(form.date->isNull());
        // Typed again, it leaves.
        form.type(QStringLiteral("28022026"));
        form.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.after);
        QCOMPARE(form.date->value(), QDate(2026, 2, 28));
        Form::runWhatIsQueued();
        // Still one dialog after the queue drains: the valid retry raised nothing more.
        QCOMPARE(m_dialogs.shown().size(), 1);
    }

    // A click anywhere on the drop-down button, to its last pixel, opens the calendar and
    // never changes the date.
    void dropDownButtonOpensTheCalendar()
    {
        Form form;
        form.date->setValue(QDate(2026, 11, 30));
        QVERIFY(form.open());
        const QRect button = form.button();
        // Guarantees the button is wide enough for the distinct points checked below.
        QVERIFY(button.width() >= 10);
        // The points include the rightmost column, the column before it, and the bottom-left
        // corner next to the line edit.
        const QList<QPoint> points{button.center(),
                                   button.topLeft(),
                                   button.topRight(),
                                   button.bottomRight(),
                                   QPoint(button.right(), button.center().y()),
                                   QPoint(button.right() - 1, button.center().y()),
                                   QPoint(button.left(), button.bottom())};
        for (const QPoint &at : points) {
            form.click(form.date, at);
            QVERIFY2(form.date->calendarWidget()->isVisible(),
                     qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
            QCOMPARE(form.date->calendarWidget()->selectedDate(), QDate(2026, 11, 30));
            // Escape closes the calendar without taking its selection, so the value stays
            // 30/11/2026.
            form.key(Qt::Key_Escape);
            QTRY_VERIFY(!form.date->calendarWidget()->isVisible());
            QCOMPARE(form.date->value(), QDate(2026, 11, 30));
        }
        // A click on the button while the calendar is open closes it.
        form.click(form.date, button.center());
        QVERIFY(form.date->calendarWidget()->isVisible());
        form.click(form.date, button.center());
        QTRY_VERIFY(!form.date->calendarWidget()->isVisible());
        // Draining the queue checks that the close is not undone by a delayed reopen.
        Form::runWhatIsQueued();
        QVERIFY(!form.date->calendarWidget()->isVisible());
        QCOMPARE(form.date->value(), QDate(2026, 11, 30));
    }

    void calendarOfAnEmptyEditShowsToday()
    {
        const ScopedClockShift clock(march20());
        NullableDateEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // The drop-down arrow at the right end opens the calendar.
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() / 2));
        QTRY_VERIFY(edit.calendarWidget()->isVisible());
        // An empty edit's calendar opens on the clock's month, March 2024.
        QCOMPARE(edit.calendarWidget()->yearShown(), 2024);
        QCOMPARE(edit.calendarWidget()->monthShown(), 3);
    }

    // The calendar's buttons and keys: a day chosen with the arrows and Enter, "Hoje",
    // "Limpar"; F4 and Alt+Down open it.
    void calendarPicksAndClears_data()
    {
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("date");
        // Right moves the selection one day, from 30/11/2026 across the month end to 1/12/2026.
        QTest::newRow("F4, a day later, Enter") << int(Qt::Key_F4) << "right" << QDate(2026, 12, 1);
        QTest::newRow("Alt+Down, Hoje") << int(Qt::Key_Down) << "today" << QDate(2024, 3, 20);
        QTest::newRow("F4, Limpar") << int(Qt::Key_F4) << "clear" << QDate();
    }
    void calendarPicksAndClears()
    {
        QFETCH(int, openKey);
        QFETCH(QString, action);
        QFETCH(QDate, date);
        const ScopedClockShift clock(march20());
        Form form;
        form.date->setValue(QDate(2026, 11, 30));
        QVERIFY(form.open());
        form.key(Qt::Key_Tab);
        // Down needs Alt to open the calendar; F4 opens it alone.
        form.key(Qt::Key(openKey), openKey == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
        QTRY_VERIFY(form.date->calendarWidget()->isVisible());
        DateCalendarPopup *popup = form.date->calendarPopup();
        // The & marks each button's mnemonic letter.
        QCOMPARE(popup->todayButton()->text(), QStringLiteral("&Hoje"));
        QCOMPARE(popup->clearButton()->text(), QStringLiteral("&Limpar"));
        if (action == QStringLiteral("right")) {
            form.key(Qt::Key_Right);
            form.key(Qt::Key_Return);
        } else {
            QTest::mouseClick(action == QStringLiteral("today") ? popup->todayButton() : popup->clearButton(),
                              Qt::LeftButton);
        }
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(form.date->value(), date);
        // After a pick the focus goes back to the edit; it is not left in the popup.
        QCOMPARE(QApplication::focusWidget(), form.date);
        QCOMPARE(form.date->lineEdit()->displayText(), date.isValid() ? date.toString("dd/MM/yyyy") : "__/__/____");
        form.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.after);
        // After leaving, an empty value gives an empty text, not the mask shown while the edit was
        // focused.
        QCOMPARE(form.date->text(), date.isValid() ? date.toString("dd/MM/yyyy") : QString());
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets shown here need.
QTEST_MAIN(TestNullableDateEdit)
#include "tst_nullabledateedit.moc"
