// The library's own number and date formats, under both separator conventions.
#include "session/Errors.h"
#include "session/FormatSettings.h"

#include <QTest>

using namespace agregar;

class TestFormatSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and after each data row, so the separators one row of
    // numbers() sets with setSeparatorsFrom are undone before the next row sets its own.
    void cleanup() { FormatSettings::library().reset(); }

    void dateFormatIsDayMonthYear()
    {
        FormatSettings &formats = FormatSettings::library();
        QCOMPARE(formats.fromDate(QDate(2026, 11, 30)), QStringLiteral("30/11/2026"));
        // At exactly midnight the time part is left out and the text matches fromDate; at 7:05:09
        // the time is added, each field padded to two digits.
        QCOMPARE(formats.fromDateTime(QDateTime(QDate(2026, 11, 30), QTime(0, 0))), QStringLiteral("30/11/2026"));
        QCOMPARE(formats.fromDateTime(QDateTime(QDate(2026, 11, 30), QTime(7, 5, 9))),
                 QStringLiteral("30/11/2026 07:05:09"));
        QCOMPARE(formats.toDate(QStringLiteral("01/12/2026")), QDate(2026, 12, 1));
        // The ISO form is refused, not guessed at. 31/11 is refused too, because November has 30
        // days, so the parse checks the calendar as well as the pattern.
        QVERIFY_THROWS_EXCEPTION(ConversionError, formats.toDate(QStringLiteral("2026-12-01")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, formats.toDate(QStringLiteral("31/11/2026")));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("pt_BR decimal") << "pt_BR"
                                       << "1500,25" << true << 1500.25;
        QTest::newRow("pt_BR negative") << "pt_BR"
                                        << "-0,5" << true << -0.5;
        QTest::newRow("pt_BR whole") << "pt_BR"
                                     << "7" << true << 7.0;
        QTest::newRow("pt_BR group separator") << "pt_BR"
                                               << "1.500" << false << 0.0;
        QTest::newRow("pt_BR both separators") << "pt_BR"
                                               << "1.500,25" << false << 0.0;
        QTest::newRow("en_US decimal") << "en_US"
                                       << "1500.25" << true << 1500.25;
        QTest::newRow("en_US group separator") << "en_US"
                                               << "1,500" << false << 0.0;
        QTest::newRow("en_US both separators") << "en_US"
                                               << "1,500.25" << false << 0.0;
        QTest::newRow("en_US not a number") << "en_US"
                                            << "abc" << false << 0.0;
        // Empty text is refused like any other non-number; it is not read as zero.
        QTest::newRow("en_US empty") << "en_US"
                                     << "" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        FormatSettings &formats = FormatSettings::library();
        formats.setSeparatorsFrom(QLocale(locale));
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, formats.toDouble(text));
            return;
        }
        // For a valid row the value is then written with fromDouble and parsed again. Under pt_BR,
        // 1500.25 goes out with a comma and comes back as 1500.25.
        QCOMPARE(formats.toDouble(text), value);
        // and back, with the same separator
        QCOMPARE(formats.toDouble(formats.fromDouble(value)), value);
    }

    void separatorsFollowTheLocale()
    {
        FormatSettings &formats = FormatSettings::library();
        formats.setSeparatorsFrom(QLocale(QStringLiteral("pt_BR")));
        QCOMPARE(formats.decimalSeparator(), QChar(u','));
        QCOMPARE(formats.thousandSeparator(), QChar(u'.'));
        QCOMPARE(formats.fromDouble(-1234.5), QStringLiteral("-1234,5"));
        formats.setSeparatorsFrom(QLocale(QStringLiteral("en_US")));
        QCOMPARE(formats.decimalSeparator(), QChar(u'.'));
        QCOMPARE(formats.thousandSeparator(), QChar(u','));
        QCOMPARE(formats.fromDouble(-1234.5), QStringLiteral("-1234.5"));
    }
};

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_formatsettings.moc"
