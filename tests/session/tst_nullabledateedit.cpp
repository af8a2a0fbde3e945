#include "session/Clock.h"
#include "session/widgets/NullableDateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

using namespace agregar;

class TestNullableDateEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty()
    {
        NullableDateEdit edit;
        QVERIFY(edit.isNull());
        QVERIFY(!edit.value().isValid());
        QCOMPARE(edit.text().trimmed(), QString());
    }

    void setValue_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("text");
        QTest::newRow("a date") << QDate(2026, 12, 31) << false << "31/12/2026";
        QTest::newRow("invalid date empties") << QDate() << true << "";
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
        edit.setValue(QDate(2024, 3, 1));
        edit.setValue(date);
        QCOMPARE(edit.isNull(), isNull);
        QCOMPARE(edit.value(), isNull ? QDate() : date);
        QCOMPARE(edit.text().trimmed(), text);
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
        QTest::addColumn<bool>("isNull");
        QTest::newRow("Delete over all") << int(Qt::Key_Delete) << true << true;
        QTest::newRow("Backspace over all") << int(Qt::Key_Backspace) << true << true;
        QTest::newRow("Delete in a section") << int(Qt::Key_Delete) << false << false;
    }
    void eraseKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, selectAll);
        QFETCH(bool, isNull);
        NullableDateEdit edit;
        edit.setValue(QDate(2024, 3, 15));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        if (selectAll)
            edit.selectAll();
        else
            edit.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.isNull(), isNull);
    }

    void typedDigits_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("into an empty edit") << QDate() << false << "15032024" << QDate(2024, 3, 15);
        QTest::newRow("day and month only, into an empty edit") << QDate() << false << "0102" << QDate(2024, 2, 1);
        QTest::newRow("over the whole text") << QDate(2026, 12, 15) << true << "31122026" << QDate(2026, 12, 31);
    }
    void typedDigits()
    {
        QFETCH(QDate, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Today is 20 March 2024.
        const ScopedClockShift clock(QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 3, 20), QTime(12, 0))));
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

    void calendarOfAnEmptyEditShowsToday()
    {
        const ScopedClockShift clock(QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 3, 20), QTime(12, 0))));
        NullableDateEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // The drop-down arrow at the right end opens the calendar.
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() / 2));
        QTRY_VERIFY(edit.calendarWidget()->isVisible());
        QCOMPARE(edit.calendarWidget()->yearShown(), 2024);
        QCOMPARE(edit.calendarWidget()->monthShown(), 3);
    }
};

QTEST_MAIN(TestNullableDateEdit)
#include "tst_nullabledateedit.moc"
