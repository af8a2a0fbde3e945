// The stand-in's decimal numbers: Oracle's NUMBER arithmetic over 38 digits.
#include "standin/DecimalNumber.h"

#include <QTest>
#include <cmath>
#include <limits>

using agregar::standin::DecimalNumber;

namespace {

// Parses text that a row declares valid, or stops the test at once with qFatal instead of
// dereferencing an empty optional.
DecimalNumber number(const QString &text)
{
    const auto parsed = DecimalNumber::parse(text);
    if (!parsed)
        qFatal("not a number: %s", qPrintable(text));
    return *parsed;
}

} // namespace

class TestDecimalNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        // An expected value that is a null QString means the parse must fail. The test compares
        // with isNull, not isEmpty.
        QTest::addColumn<QString>("value"); // null: no number
        QTest::newRow("leading zeros") << "0123"
                                       << "123";
        QTest::newRow("blanks, sign, trailing zero") << " -12.50 "
                                                     << "-12.5";
        QTest::newRow("no integer part") << ".05"
                                         << "0.05";
        QTest::newRow("exponent") << "1e3"
                                  << "1000";
        QTest::newRow("negative exponent") << "1.5E-3"
                                           << "0.0015";
        QTest::newRow("20 digits") << "98765432109876543211"
                                   << "98765432109876543211";
        QTest::newRow("38 digits") << "12345678901234567890123456789012345678"
                                   << "12345678901234567890123456789012345678";
        // Only 38 significant digits are kept. The 39th digit, 5, rounds the 38th up from 8 to 9,
        // and a trailing 0 keeps the value's size.
        QTest::newRow("39 digits round") << "123456789012345678901234567890123456785"
                                         << "123456789012345678901234567890123456790";
        // Rounding 39 nines to 38 digits carries into a new leading digit: 1 followed by 39 zeros.
        QTest::newRow("39 nines carry") << "999999999999999999999999999999999999999"
                                        << "1000000000000000000000000000000000000000";
        // Digits after the point count toward the 38. One integer digit plus 37 fraction digits
        // are kept, and the dropped 9 rounds the last kept 8 up to 9.
        QTest::newRow("digits beyond 38 after the point") << "1.23456789012345678901234567890123456789"
                                                          << "1.2345678901234567890123456789012345679";
        QTest::newRow("minus zero") << "-0"
                                    << "0";
        QTest::newRow("zeros after the point") << "0.000"
                                               << "0";
        QTest::newRow("letters") << "abc" << QString();
        QTest::newRow("trailing letter") << "12a" << QString();
        QTest::newRow("exponent without digits") << "1e" << QString();
        QTest::newRow("two points") << "1.2.3" << QString();
        QTest::newRow("comma") << "1,5" << QString();
        // Spaces around the number are accepted (see the blanks row above), but a leading tab is
        // not.
        QTest::newRow("tab") << "\t1" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto parsed = DecimalNumber::parse(text);
        // Parsing must fail exactly on the rows whose expected value is null.
        QCOMPARE(parsed.has_value(), !value.isNull());
        if (parsed)
            QCOMPARE(parsed->toText(), value);
    }

    void sum_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::newRow("cents") << "0.1"
                               << "0.2"
                               << "0.3";
        QTest::newRow("to zero") << "-0.1"
                                 << "0.1"
                                 << "0";
        QTest::newRow("sign") << "-12.25"
                              << "2"
                              << "-10.25";
        QTest::newRow("amounts") << "9662419073973.96"
                                 << "9119127560746.18"
                                 << "18781546634720.14";
        QTest::newRow("carry to 38 digits") << "9999999999999999999999999999999999999"
                                            << "1"
                                            << "10000000000000000000000000000000000000";
        // 1e37 has 38 digits, so adding 0.5 needs a 39th. The half rounds the last digit up to 1.
        QTest::newRow("half a unit beyond 38 digits rounds up") << "1e37"
                                                                << "0.5"
                                                                << "10000000000000000000000000000000000001";
        // 0.00001 falls far below the 38th digit and leaves no trace in the sum.
        QTest::newRow("far below 38 digits") << "1e37"
                                             << "0.00001"
                                             << "10000000000000000000000000000000000000";
        // The sum, 2e38, is above the largest signed 128-bit integer (about 1.7e38). It has a
        // trailing zero, so it still fits in 38 significant digits.
        QTest::newRow("past the 128-bit range") << "99999999999999999999999999999999999999"
                                                << "99999999999999999999999999999999999999"
                                                << "200000000000000000000000000000000000000";
        QTest::newRow("negative past the 128-bit range") << "-99999999999999999999999999999999999999"
                                                         << "-99999999999999999999999999999999999999"
                                                         << "-200000000000000000000000000000000000000";
        // 1e-500 is a thousand orders of magnitude below 1e500, so the sum is 1 followed by 500
        // zeros.
        QTest::newRow("exponents far apart") << "1e500"
                                             << "1e-500" << QString(QStringLiteral("1") + QString(500, u'0'));
    }
    void sum()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        // Each sum is checked in both orders and with both terms negated, so addition must be
        // commutative and symmetric in sign.
        QCOMPARE((number(a) + number(b)).toText(), sum);
        QCOMPARE((number(b) + number(a)).toText(), sum);
        QCOMPARE((-number(a) + -number(b)).toText(), (-number(sum)).toText());
    }

    void toInt64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("aboveLargest");
        const qint64 largest = std::numeric_limits<qint64>::max();
        QTest::newRow("largest") << "9223372036854775807" << true << largest << false;
        QTest::newRow("one above") << "9223372036854775808" << false << qint64(0) << true;
        // A value with a fraction that lies beyond the largest qint64 neither fits nor stops
        // counting as above it.
        QTest::newRow("a fraction above") << "9223372036854775807.5" << false << qint64(0) << true;
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min() << false;
        // Below the smallest qint64 the value does not fit, yet it is not above the largest, so
        // aboveLargest stays false.
        QTest::newRow("one below") << "-9223372036854775809" << false << qint64(0) << false;
        QTest::newRow("whole with a point") << "12.000" << true << qint64(12) << false;
        QTest::newRow("exponent") << "1e18" << true << qint64(1000000000000000000) << false;
        // A fraction is not truncated: toInt64 gives a value only for whole numbers.
        QTest::newRow("fraction") << "1.5" << false << qint64(0) << false;
    }
    void toInt64()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(qint64, value);
        QFETCH(bool, aboveLargest);
        const auto whole = number(text).toInt64();
        QCOMPARE(whole.has_value(), fits);
        if (whole)
            QCOMPARE(*whole, value);
        QCOMPARE(number(text).isAbove(std::numeric_limits<qint64>::max()), aboveLargest);
    }

    // The double nearest to the decimal: what the C library reads from the same text.
    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cents") << "0.3";
        QTest::newRow("amount") << "18781546634720.14";
        QTest::newRow("20 digits") << "12345678901234567890";
        QTest::newRow("38 digits with a fraction") << "1234567890123456789.0123456789012345678";
        QTest::newRow("small") << "-0.000000000000000000000000123";
        QTest::newRow("beyond the double") << "1e400";
        QTest::newRow("below the double") << "1e-400";
    }
    void toDouble()
    {
        QFETCH(QString, text);
        // strtod reads the same text. Comparing 17 significant digits tells any two distinct
        // doubles apart.
        const double expected = std::strtod(text.toLatin1().constData(), nullptr);
        QCOMPARE(QString::number(number(text).toDouble(), 'g', 17), QString::number(expected, 'g', 17));
    }

    // A double from a NUMBER column stands for its first 15 significant digits.
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenth") << 0.1 << "0.1";
        // 0.1 + 0.2 as a double is 0.30000000000000004, which at 15 significant digits is 0.3.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("amount") << 9662419073973.96 << "9662419073973.96";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        // One third at 15 significant digits is fifteen 3s after the point.
        QTest::newRow("third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const auto decimal = DecimalNumber::fromDouble(value);
        QVERIFY(decimal);
        QCOMPARE(decimal->toText(), text);
        // NaN and infinity give no number. These checks do not depend on the row and repeat on
        // each one.
        QVERIFY(!DecimalNumber::fromDouble(std::nan("")));
        QVERIFY(!DecimalNumber::fromDouble(HUGE_VAL));
    }

    void integerDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digits");
        // Only digits before the point are counted: zero and pure fractions have none, the sign is
        // ignored, and 1e20 is 1 followed by 20 zeros, so 21.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("fraction") << "0.05" << 0;
        QTest::newRow("two") << "-12.5" << 2;
        QTest::newRow("trailing zeros") << "1e20" << 21;
        QTest::newRow("20 digits") << "98765432109876543211" << 20;
    }
    void integerDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, digits);
        QCOMPARE(number(text).integerDigits(), digits);
    }
};

QTEST_GUILESS_MAIN(TestDecimalNumber)
#include "tst_decimalnumber.moc"
