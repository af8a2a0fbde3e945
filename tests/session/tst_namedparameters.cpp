// The placeholder scanner of Query: what is a named parameter and what is left alone.
#include "session/NamedParameters.h"

#include <QTest>

using namespace agregar;

class TestNamedParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs the input SQL with the positional text, where every named parameter becomes
    // ?, and with the names found. The names are in order, lower-cased, and listed once per
    // occurrence.
    void scan_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from t where a = :Codigo and b = :b1"
                               << "select * from t where a = ? and b = ?" << QStringList{"codigo", "b1"};
        // :X and :x both give x and both stay in the list, so repeats are not merged.
        QTest::newRow("repeated, case") << ":X + :x"
                                        << "? + ?" << QStringList{"x", "x"};
        // A colon inside a single-quoted literal is copied as it is. The same holds for doubled
        // quotes, double-quoted identifiers, line comments and block comments in the rows below.
        QTest::newRow("in a literal") << "select ':nao' from dual where a = :sim"
                                      << "select ':nao' from dual where a = ?" << QStringList{"sim"};
        QTest::newRow("doubled quote in a literal") << "where a = 'it''s :nao' and b = :sim"
                                                    << "where a = 'it''s :nao' and b = ?" << QStringList{"sim"};
        QTest::newRow("quoted name") << "select \":nao\" from t where a = :sim"
                                     << "select \":nao\" from t where a = ?" << QStringList{"sim"};
        QTest::newRow("line comment") << "select 1 -- :nao\nfrom t where a = :sim"
                                      << "select 1 -- :nao\nfrom t where a = ?" << QStringList{"sim"};
        QTest::newRow("block comment") << "/* Clausula WHERE :nao */ where a = :sim"
                                       << "/* Clausula WHERE :nao */ where a = ?" << QStringList{"sim"};
        // In :=, the colon is followed by = and starts no name, so only :valor is replaced.
        QTest::newRow("assignment") << "begin v := :valor; end;"
                                    << "begin v := ?; end;" << QStringList{"valor"};
        // In ::, neither colon starts a name. A colon before a digit, as in 10:30, is left too,
        // while a digit later in a name is kept, as in a1.
        QTest::newRow("double colon") << "select a::nao, :sim from t"
                                      << "select a::nao, ? from t" << QStringList{"sim"};
        QTest::newRow("colon before a digit") << "select '1' || :a1 from t where h = 10:30"
                                              << "select '1' || ? from t where h = 10:30" << QStringList{"a1"};
        // An unterminated literal or comment runs to the end of the text and hides every colon
        // after its start. A colon with nothing after it is kept.
        QTest::newRow("unterminated literal") << "where a = :sim and b = ':nao"
                                              << "where a = ? and b = ':nao" << QStringList{"sim"};
        QTest::newRow("unterminated comment") << "where a = :sim /* :nao"
                                              << "where a = ? /* :nao" << QStringList{"sim"};
        QTest::newRow("colon at the end") << "select :a from t:"
                                          << "select ? from t:" << QStringList{"a"};
        // Letters outside ASCII count as name characters and are lower-cased too.
        QTest::newRow("accented name") << "where a = :Situação"
                                       << "where a = ?" << QStringList{"situação"};
    }
    void scan()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QStringList found;
        // namedToPositional returns the rewritten text and fills found, which starts empty here,
        // with the names.
        QCOMPARE(namedToPositional(sql, found), positional);
        QCOMPARE(found, names);
    }
};

QTEST_APPLESS_MAIN(TestNamedParameters)
#include "tst_namedparameters.moc"
