/*
 * Table-driven checks of the text helpers ZerosEsquerda, EspacosDireita and TrocaTexto.
 * TrocaTextoSQL is checked as it rewrites a Query's SQL lines. toDayCount and fromDayCount, which
 * turn a local date and time into a fractional day count and back, are run under three time zones.
 * Each *_data slot builds named rows, and the matching slot fetches them and compares against one
 * call.
 */
#include "session/Query.h"
#include "session/Rotinas7.h"
#include "support/TimeZoneScope.h"

#include <QTest>

using namespace agregar;
using agregar::test::TimeZoneScope;

class TestTextRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zerosEsquerda_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // Zeros are added on the left up to the width. Text already at or past the width comes
        // back unchanged, and so does any text when the width is zero or negative.
        QTest::newRow("three chars, width 6") << "123" << 6 << "000123";
        QTest::newRow("seven chars, width 6") << "1234567" << 6 << "1234567";
        QTest::newRow("exact width") << "123456" << 6 << "123456";
        QTest::newRow("width 0") << "12" << 0 << "12";
        QTest::newRow("negative width") << "12" << -3 << "12";
        QTest::newRow("empty text") << "" << 4 << "0000";
    }
    void zerosEsquerda()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(ZerosEsquerda(text, width), expected);
    }

    void espacosDireita_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two chars, width 4") << "RS" << 4 << "RS  ";
        QTest::newRow("longer than width") << "PELOTAS" << 4 << "PELOTAS";
        QTest::newRow("width 0") << "a" << 0 << "a";
        // The width is counted in QString characters: "São" is three characters, so two spaces
        // bring it to five.
        QTest::newRow("accented letters count once") << "São" << 5 << "São  ";
    }
    void espacosDireita()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(EspacosDireita(text, width), expected);
    }

    void trocaTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("adjacent commas") << "1,,5"
                                         << ","
                                         << "."
                                         << "1..5";
        // The scan resumes after each inserted text. Each of the three "a"s becomes "aa", giving
        // six, with no repeated matching inside the inserted text.
        QTest::newRow("inserted text not searched again") << "aaa"
                                                          << "a"
                                                          << "aa"
                                                          << "aaaaaa";
        QTest::newRow("case-sensitive") << "Abc abc"
                                        << "abc"
                                        << "x"
                                        << "Abc x";
        // An empty search text leaves the text unchanged.
        QTest::newRow("empty old text") << "abc"
                                        << ""
                                        << "x"
                                        << "abc";
        QTest::newRow("not found") << "abc"
                                   << "z"
                                   << "x"
                                   << "abc";
        QTest::newRow("to empty") << "a-b-c"
                                  << "-"
                                  << ""
                                  << "abc";
    }
    void trocaTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        QCOMPARE(TrocaTexto(text, from, to), expected);
    }

    // Every line is treated, every occurrence; a marker split over two lines is not found.
    void trocaTextoSqlWorksLineByLine()
    {
        // The Query gets a default QSqlDatabase with no connection, because only its SQL lines are
        // edited.
        Query query{QSqlDatabase()};
        query.setSql(QStringList{QStringLiteral("select 1 /*M*/ /*M*/"), QStringLiteral("where x"),
                                 QStringLiteral("/*"), QStringLiteral("M*/"), QStringLiteral("/*M*/")});
        TrocaTextoSQL(query, QStringLiteral("/*M*/"), QStringLiteral(" AND y"));
        QCOMPARE(query.sql(),
                 (QStringList{QStringLiteral("select 1  AND y  AND y"), QStringLiteral("where x"), QStringLiteral("/*"),
                              QStringLiteral("M*/"), QStringLiteral(" AND y")}));
    }

    void dayCount_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<double>("days");
        // Day zero is 1899-12-30 at midnight. Noon on 1900-01-01 is two days and a half later, so
        // 2.5.
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon of day two") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
        // 46371 whole days, plus 3 of 24 hours, which is 0.125.
        QTest::newRow("2026-12-15 03:00") << QDateTime(QDate(2026, 12, 15), QTime(3, 0)) << 46371.125;
        QTest::newRow("Sao Paulo's summer time, 2019-01-15 12:00")
            << QDateTime(QDate(2019, 1, 15), QTime(12, 0)) << 43480.5;
        // Six hours before day zero counts as a quarter day below it, so -0.25.
        QTest::newRow("the day before day zero, 18:00") << QDateTime(QDate(1899, 12, 29), QTime(18, 0)) << -0.25;
    }
    void dayCount()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(double, days);
        // A count of the calendar: 1899's local mean time (Sao Paulo's -3:06:28) and summer
        // time (Sao Paulo's until 2019) take no part.
        for (const char *zone : {"UTC", "America/Sao_Paulo", "Asia/Kolkata"}) {
            const TimeZoneScope scope(zone);
            // The value is rebuilt from its date and time after the zone is set, so each pass
            // checks the same wall-clock reading as a local time in that zone.
            const QDateTime local(dateTime.date(), dateTime.time());
            QCOMPARE(toDayCount(local), days);
            // The count must also convert back to exactly the same local date and time.
            QCOMPARE(fromDayCount(days), local);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
