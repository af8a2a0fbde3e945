// The modal export window's clock guard as a rule on two readings: the server's clock
// (whole seconds) and the workstation's.
#include "session/ClockAgreement.h"

#include <QTest>

using namespace agregar;

namespace {

// In UTC: no time zone's change of offset falls between the two readings.
QDateTime at(const char *text)
{
    // Appending Z parses the text as UTC, so the difference between two readings is plain elapsed
    // time with no offset change inside it.
    return QDateTime::fromString(QString::fromLatin1(text) + u'Z', Qt::ISODateWithMs);
}

} // namespace

class TestClockAgreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Readings agree up to and including three hours apart in either direction and disagree one
    // second beyond. The cases across midnight, a month's end and a year's end show that the date
    // counts toward the difference.
    void threeHoursAtMost_data()
    {
        QTest::addColumn<QDateTime>("server");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<bool>("agree");
        QTest::newRow("same second") << at("2026-11-10T10:00:00") << at("2026-11-10T10:00:00") << true;
        QTest::newRow("local 3 h ahead") << at("2026-11-10T10:00:00") << at("2026-11-10T13:00:00") << true;
        QTest::newRow("local 3 h behind") << at("2026-11-10T10:00:00") << at("2026-11-10T07:00:00") << true;
        QTest::newRow("local 3 h 1 s ahead") << at("2026-11-10T10:00:00") << at("2026-11-10T13:00:01") << false;
        QTest::newRow("local 3 h 1 s behind") << at("2026-11-10T10:00:00") << at("2026-11-10T06:59:59") << false;
        QTest::newRow("local 10 h ahead") << at("2026-11-10T10:00:00") << at("2026-11-10T20:00:00") << false;
        QTest::newRow("across midnight") << at("2026-11-10T22:30:00") << at("2026-11-11T01:30:00") << true;
        QTest::newRow("across midnight, a second more")
            << at("2026-11-10T22:30:00") << at("2026-11-11T01:30:01") << false;
        QTest::newRow("across a month's end") << at("2026-11-30T23:00:00") << at("2026-12-01T01:30:00") << true;
        QTest::newRow("across a month's end, too far")
            << at("2026-11-30T23:00:00") << at("2026-12-01T02:00:01") << false;
        QTest::newRow("across a year's end, local behind")
            << at("2027-01-01T02:00:00") << at("2026-12-31T23:00:00") << true;
        // The workstation's milliseconds are dropped: the server's clock has none.
        QTest::newRow("local 3 h 0.999 s ahead") << at("2026-11-10T10:00:00") << at("2026-11-10T13:00:00.999") << true;
        // 13:00:01.999 is cut to 13:00:01, which is one second over three hours, so the readings
        // disagree.
        QTest::newRow("local 3 h 1.999 s ahead") << at("2026-11-10T10:00:00") << at("2026-11-10T13:00:01.999") << false;
        QTest::newRow("local 2 h 59 min 59.001 s behind")
            << at("2026-11-10T10:00:00") << at("2026-11-10T07:00:00.999") << true;
        // The workstation's reading is cut down to its whole second, not rounded. 06:59:59.001
        // becomes 06:59:59, which is 3 h 1 s behind, so the readings disagree even though the true
        // gap is under that.
        QTest::newRow("local 3 h 0.999 s behind")
            << at("2026-11-10T10:00:00") << at("2026-11-10T06:59:59.001") << false;
    }
    void threeHoursAtMost()
    {
        QFETCH(QDateTime, server);
        QFETCH(QDateTime, local);
        QFETCH(bool, agree);
        // Confirms both texts parsed; an invalid QDateTime would leave the case testing nothing.
        QVERIFY(server.isValid() && local.isValid());
        QCOMPARE(clocksAgree(server, local), agree);
    }
};

// The test creates no application object.
QTEST_APPLESS_MAIN(TestClockAgreement)
#include "tst_clockagreement.moc"
