// Named parameters turned into what the driver prepares, for each server.
#include "session/PositionalStatement.h"
#include "session/SqlDialect.h"
#include "support/TimeZoneScope.h"

#include <QDate>
#include <QTest>

using namespace agregar;
using agregar::test::TimeZoneScope;

// Lets SqlDialect serve as a QTest column type.
Q_DECLARE_METATYPE(agregar::SqlDialect)

class TestPositionalStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholdersAndValues_data()
    {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("binds"); // by lower-case name
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");

        // Both placeholders differ in case from the lower-case map keys. The lookup callback in
        // placeholdersAndValues therefore only finds them if PositionalStatement hands names over
        // in lower case.
        const QString period = QStringLiteral("where d between :data_ini and :DATA_FIM");
        // 2018-11-04 had no midnight in Sao Paulo (daylight-saving time began at 00:00).
        const QVariantMap days{{"data_ini", QDate(2018, 11, 4)}, {"data_fim", QDate(2016, 10, 16)}};
        // With SqlDialect::Standin a date goes out as text with a midnight time. 2018-11-04 shows
        // that this text comes from the date itself and not from a local midnight that may not
        // exist.
        QTest::newRow("stand-in period") << SqlDialect::Standin << period << days << "where d between ? and ?"
                                         << QVariantList{"2018-11-04 00:00:00", "2016-10-16 00:00:00"};
        // Text that TO_DATE reads into a DATE: no TIMESTAMP WITH TIME ZONE on the way.
        QTest::newRow("Oracle period") << SqlDialect::Oracle << period << days
                                       << "where d between to_date(?, 'YYYY-MM-DD') and to_date(?, 'YYYY-MM-DD')"
                                       << QVariantList{"2018-11-04", "2016-10-16"};
        // A null QDate must still yield a null value typed as QString, not an invalid QVariant,
        // for both dialects.
        const QVariantMap noDay{{"data_ini", QVariant::fromValue(QDate())}};
        QTest::newRow("stand-in null date") << SqlDialect::Standin << "select :data_ini" << noDay << "select ?"
                                            << QVariantList{QVariant(QMetaType::fromType<QString>())};
        QTest::newRow("Oracle null date")
            << SqlDialect::Oracle << "select :data_ini" << noDay << "select to_date(?, 'YYYY-MM-DD')"
            << QVariantList{QVariant(QMetaType::fromType<QString>())};
        // Three placeholders use two names in mixed case. Each occurrence gets its own ?, so 21.0
        // appears twice in the values, in placeholder order.
        QTest::newRow("other values as they are") << SqlDialect::Oracle << "select :Valor * 2, :VALOR, :nome from dual"
                                                  << QVariantMap{{"valor", 21.0}, {"nome", "ACEM"}}
                                                  << "select ? * 2, ?, ? from dual" << QVariantList{21.0, 21.0, "ACEM"};
        // The callback returns an invalid QVariant for an unknown name, and that value is passed
        // on unchanged.
        QTest::newRow("unbound is null") << SqlDialect::Standin << "select :nada" << QVariantMap{} << "select ?"
                                         << QVariantList{QVariant()};
        // Only the bare :e is a parameter. The :a in a quoted string, the :b in a quoted
        // identifier, the :c and :d in comments, and both := assignments are copied unchanged.
        QTest::newRow("literals, names, comments and := stay")
            << SqlDialect::Oracle << "begin x := ':a' || \":b\"; -- :c\n/* :d */ y := :e; end;" << QVariantMap{{"e", 1}}
            << "begin x := ':a' || \":b\"; -- :c\n/* :d */ y := ?; end;" << QVariantList{1};
    }
    void placeholdersAndValues()
    {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, binds);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        // The workstation's time zone takes no part, also where a day has no midnight.
        for (const char *zone : {"UTC", "America/Sao_Paulo"}) {
            // The same statement is checked under each zone in turn, and scope lives for only one
            // pass of the loop.
            const TimeZoneScope scope(zone);
            // The callback looks names up in binds exactly as given; it finds nothing for a name
            // that isn't in lower case.
            const PositionalStatement statement(sql, dialect, [&](const QString &name) { return binds.value(name); });
            QCOMPARE(statement.text(), text);
            QCOMPARE(statement.values(), values);
            // QVariant equality can match values of different types, such as an int 21 and a
            // double 21.0, so the type of each value is compared as well.
            for (qsizetype i = 0; i < values.size(); ++i)
                QCOMPARE(statement.values()[i].typeId(), values[i].typeId());
        }
    }
};

QTEST_GUILESS_MAIN(TestPositionalStatement)
#include "tst_positionalstatement.moc"
