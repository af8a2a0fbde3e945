/*
 * Tests mapRule, which chooses the type a column value is delivered as from its source type,
 * precision and scale. It also tests reportedType and deliver, which carry a QSqlField's driver
 * report through that rule to a converted QVariant. A BCD column with no scale is narrowed to an
 * integer type by its digit count, any scaled BCD is kept, and FmtBCD becomes Double only when it
 * has a scale.
 */
#include "session/MapRules.h"

#include <QTest>

using namespace agregar;

// Lets both enums travel in QTest data columns.
Q_DECLARE_METATYPE(agregar::SourceType)
Q_DECLARE_METATYPE(agregar::DeliveredType)

class TestMapRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<SourceType>("type");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("scale");
        QTest::addColumn<DeliveredType>("delivered");
        // FmtBCD with scale 2 becomes Double; with scale 0 it is left unchanged.
        QTest::newRow("FmtBCD scale 2") << SourceType::FmtBCD << 15 << 2 << DeliveredType::Double;
        QTest::newRow("FmtBCD scale 0") << SourceType::FmtBCD << 15 << 0 << DeliveredType::Unchanged;
        // With scale 0, BCD narrows by digits: 2 gives SByte, 3 or 4 gives Int16, 8 gives Int32.
        // Nine digits keep their type, as does any nonzero scale such as 4,1.
        QTest::newRow("BCD 2,0") << SourceType::BCD << 2 << 0 << DeliveredType::SByte;
        QTest::newRow("BCD 3,0") << SourceType::BCD << 3 << 0 << DeliveredType::Int16;
        QTest::newRow("BCD 4,0") << SourceType::BCD << 4 << 0 << DeliveredType::Int16;
        QTest::newRow("BCD 8,0") << SourceType::BCD << 8 << 0 << DeliveredType::Int32;
        QTest::newRow("BCD 9,0 keeps its type") << SourceType::BCD << 9 << 0 << DeliveredType::Unchanged;
        QTest::newRow("BCD 4,1") << SourceType::BCD << 4 << 1 << DeliveredType::Unchanged;
        QTest::newRow("DateTime") << SourceType::DateTime << 0 << 0 << DeliveredType::DateTimeStamp;
        QTest::newRow("other") << SourceType::Other << 10 << 0 << DeliveredType::Unchanged;
    }
    void rules()
    {
        QFETCH(SourceType, type);
        QFETCH(int, precision);
        QFETCH(int, scale);
        QFETCH(DeliveredType, delivered);
        QCOMPARE(agregar::mapRule(type, precision, scale), delivered);
    }

    // Qt reports a numeric column's digits as its length and its scale as its precision.
    void driverReportsAreReadAsTheRulesExpect()
    {
        // Length 4 and precision 0 on a Double field are read as BCD, precision 4, scale 0. The
        // rule maps that to Int16, so 1234.0 is delivered as a Short holding 1234.
        QSqlField bcd(QStringLiteral("n"), QMetaType(QMetaType::Double));
        bcd.setLength(4);
        bcd.setPrecision(0);
        const ReportedType reported = reportedType(bcd);
        QCOMPARE(reported.type, SourceType::BCD);
        QCOMPARE(reported.precision, 4);
        const QVariant delivered =
            deliver(QVariant(1234.0), mapRule(reported.type, reported.precision, reported.scale));
        QCOMPARE(delivered.metaType().id(), QMetaType::Short);
        QCOMPARE(delivered.toInt(), 1234);

        // Length 15 with precision 2 is read as FmtBCD, the case delivered as Double.
        QSqlField money(QStringLiteral("v"), QMetaType(QMetaType::Double));
        money.setLength(15);
        money.setPrecision(2);
        QCOMPARE(reportedType(money).type, SourceType::FmtBCD);

        // A LongLong field matches no numeric rule and is reported as Other. Unchanged passes the
        // value through with its type intact.
        QSqlField unknown(QStringLiteral("x"), QMetaType(QMetaType::LongLong));
        QCOMPARE(reportedType(unknown).type, SourceType::Other);
        QCOMPARE(deliver(QVariant(qlonglong(7)), DeliveredType::Unchanged), QVariant(qlonglong(7)));
    }
};

QTEST_GUILESS_MAIN(TestMapRules)
#include "tst_maprules.moc"
