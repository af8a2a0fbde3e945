// The stand-in's portable 128-bit integer, checked against the compiler's __int128.
#include "standin/Int128.h"

#include <QTest>
#include <random>

using agregar::standin::Int128;

namespace {

// Native is the compiler's 128-bit type that each Int128 result is checked against; __extension__
// keeps pedantic builds from warning about it.
__extension__ typedef __int128 Native;
__extension__ typedef unsigned __int128 NativeUnsigned;

// Shifting the all-ones unsigned value right by one clears only the sign bit, which gives 2^127 -
// 1. kMin is reached as -kMax - 1 because +2^127 does not fit the signed type.
constexpr Native kMax = static_cast<Native>(~NativeUnsigned(0) >> 1);
constexpr Native kMin = -kMax - 1;

// This is repeated multiplication, and an exponent of 0 or below gives 1. Callers use exponents up
// to 38 only, and 10^38 still lies below kMax, which is about 1.7e38.
constexpr Native power(Native base, int exponent)
{
    Native result = 1;
    while (exponent-- > 0)
        result *= base;
    return result;
}

// The two's-complement bits are split so the top 64 become the signed high half and the bottom 64
// the unsigned low half. For -1, both halves come out all ones.
Int128 portable(Native value)
{
    const auto bits = static_cast<NativeUnsigned>(value);
    return Int128::fromHalves(static_cast<qint64>(bits >> 64), static_cast<quint64>(bits));
}

// This is the inverse of portable. The high half goes through quint64 before widening so its sign
// bits are not spread over the upper word, then it is shifted up and the low half is ORed in.
Native native(Int128 value)
{
    return static_cast<Native>(static_cast<NativeUnsigned>(static_cast<quint64>(value.high())) << 64 | value.low());
}

// This is decimal text that does not depend on any Int128 formatting. The magnitude is taken by
// unsigned negation so kMin, whose signed negation overflows, still prints, and the do-while gives
// "0" for zero.
QString text(Native value)
{
    NativeUnsigned magnitude = value < 0 ? -static_cast<NativeUnsigned>(value) : value;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits.prepend(u'-');
    return digits;
}

// Wrapping arithmetic, as the portable type promises: signed __int128 overflow is undefined.
Native wrap(NativeUnsigned value)
{
    return static_cast<Native>(value);
}

// The powers of ten table is built at compile time.
static_assert(Int128(10) * 10 * 10 == Int128(1000));
// fromHalves(0, ~0) is 2^64 - 1 and must compare above zero. That holds only if the low half is
// ordered as unsigned while the high half carries the sign.
static_assert(Int128(-1) < Int128(0) && Int128(0) < Int128::fromHalves(0, ~quint64(0)));

} // namespace

class TestInt128 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Operands travel as decimal text, so the row names show them. The 27 boundaries cover the
    // signs, the 32-bit, 2^63 and 2^64 seams, 10^19, numbers near 10^38, and kMin and kMax. Every
    // ordered pair of them becomes one row, which makes 729 rows.
    void arithmetic_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        const Native e38 = power(10, 38);
        const Native two63 = Native(1) << 63;
        const Native two64 = Native(1) << 64;
        const Native boundaries[] = {
            0,
            1,
            -1,
            2,
            -2,
            7,
            -7,
            10,
            -10,
            e38 - 1,
            -(e38 - 1),
            e38 / 10,
            -(e38 / 10),
            two63 - 1,
            two63,
            two63 + 1,
            -two63,
            -two63 - 1,
            two64 - 1,
            two64,
            two64 + 1,
            -two64,
            Native(0xffffffff),
            Native(0x100000000),
            power(10, 19),
            kMax,
            kMin,
        };
        for (Native a : boundaries) {
            for (Native b : boundaries)
                QTest::addRow("%s, %s", qPrintable(text(a)), qPrintable(text(b))) << text(a) << text(b);
        }
        // Random values of every width, so that quotients of every size come up.
        std::mt19937_64 random(20240611);
        const auto randomValue = [&random] {
            // Two 64-bit draws make 128 random bits. A right shift of 0 to 127 places then gives
            // every width from 128 bits down to 1 with equal chance, so both small and huge
            // quotients come up.
            const auto bits = (NativeUnsigned(random()) << 64 | random()) >> (random() % 128);
            return random() % 2 ? -wrap(bits) : wrap(bits);
        };
        for (int i = 0; i < 3000; ++i) {
            const Native a = randomValue();
            // Every third divisor is an exact power of ten, from 10^0 up to 10^38.
            const Native b = i % 3 == 0 ? power(10, static_cast<int>(random() % 39)) : randomValue();
            QTest::addRow("random %d", i) << text(a) << text(b);
        }
    }
    // Each Int128 operation is compared by decimal text with the same operation on Native. Sums,
    // differences, negation and products are taken in unsigned arithmetic and wrapped, so
    // overflowing rows still have a defined expected value.
    void arithmetic()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const Native x = nativeOf(a);
        const Native y = nativeOf(b);
        const Int128 px = portable(x);
        const Int128 py = portable(y);
        const auto ux = static_cast<NativeUnsigned>(x);
        const auto uy = static_cast<NativeUnsigned>(y);

        QCOMPARE(text(native(px)), a);
        // The qint64 constructor is checked with the operand truncated to its low 64 bits, the
        // same truncation the expected side makes.
        QCOMPARE(text(native(Int128(static_cast<qint64>(x)))), text(static_cast<qint64>(x)));
        QCOMPARE(static_cast<qint64>(px), static_cast<qint64>(x));

        QCOMPARE(text(native(px + py)), text(wrap(ux + uy)));
        QCOMPARE(text(native(px - py)), text(wrap(ux - uy)));
        QCOMPARE(text(native(-px)), text(wrap(-ux)));
        QCOMPARE(text(native(px * py)), text(wrap(ux * uy)));
        Int128 sum;
        Native nativeSum = 0;
        // addOverflows must report overflow exactly when the compiler's checked addition does, and
        // it must leave the same wrapped sum in its output.
        QCOMPARE(Int128::addOverflows(px, py, sum), __builtin_add_overflow(x, y, &nativeSum));
        QCOMPARE(text(native(sum)), text(nativeSum));
        Int128 incremented = px;
        QCOMPARE(text(native(++incremented)), text(wrap(ux + 1)));
        Int128 added = px;
        QCOMPARE(text(native(added += py)), text(wrap(ux + uy)));

        if (y != 0 && !(x == kMin && y == -1)) { // the cases C++ leaves undefined
            QCOMPARE(text(native(px / py)), text(x / y));
            QCOMPARE(text(native(px % py)), text(x % y));
            Int128 divided = px;
            QCOMPARE(text(native(divided /= py)), text(x / y));
        }

        QCOMPARE(px == py, x == y);
        QCOMPARE(px != py, x != y);
        QCOMPARE(px < py, x < y);
        QCOMPARE(px <= py, x <= y);
        QCOMPARE(px > py, x > y);
        QCOMPARE(px >= py, x >= y);
        QCOMPARE(px < 0, x < 0);
    }

    // Truncation toward zero, spelled out rather than taken from the compiler.
    void division_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("quotient");
        QTest::addColumn<qint64>("rest");
        QTest::newRow("positive") << qint64(7) << qint64(2) << qint64(3) << qint64(1);
        QTest::newRow("negative dividend") << qint64(-7) << qint64(2) << qint64(-3) << qint64(-1);
        QTest::newRow("negative divisor") << qint64(7) << qint64(-2) << qint64(-3) << qint64(1);
        QTest::newRow("both negative") << qint64(-7) << qint64(-2) << qint64(3) << qint64(-1);
        // Here the dividend is smaller in magnitude than the divisor, so the quotient is 0 and the
        // remainder keeps the dividend's sign, giving -3.
        QTest::newRow("smaller dividend") << qint64(-3) << qint64(10) << qint64(0) << qint64(-3);
    }
    void division()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, quotient);
        QFETCH(qint64, rest);
        // Scaled by 2^64 both keep their quotient and scale their rest: the wide path.
        const Int128 scale = Int128::fromHalves(1, 0);
        QVERIFY(Int128(a) / Int128(b) == Int128(quotient));
        QVERIFY(Int128(a) % Int128(b) == Int128(rest));
        QVERIFY(Int128(a) * scale / (Int128(b) * scale) == Int128(quotient));
        QVERIFY(Int128(a) * scale % (Int128(b) * scale) == Int128(rest) * scale);
    }

private:
    // This reads text back into Native. Digits are accumulated in unsigned arithmetic and the sign
    // is applied by unsigned negation, so kMin's text parses without signed overflow.
    static Native nativeOf(const QString &digits)
    {
        const bool negative = digits.startsWith(u'-');
        NativeUnsigned value = 0;
        for (QChar c : QStringView(digits).mid(negative ? 1 : 0))
            value = value * 10 + static_cast<unsigned>(c.unicode() - u'0');
        return negative ? wrap(-value) : wrap(value);
    }
};

QTEST_APPLESS_MAIN(TestInt128)
#include "tst_int128.moc"
