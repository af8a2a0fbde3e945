// What the search runs on the database: every operator and case mode over a few rows,
// hostile words, the order and the filter keeping each other, failures, and the model.
#include "SearchData.h"

#include "search/SearchQuery.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "support/StandinTestCase.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace agregar;
using agregar::test::StandinTestCase;

// Registers CaseMode with Qt's meta-type system so that QTest::addColumn<CaseMode> and QFETCH can
// carry it through the data table.
Q_DECLARE_METATYPE(agregar::CaseMode)

namespace {

// Reads one column as integers, row by row in the model's current order, so a test checks both
// which rows are shown and their order; a null cell reads as 0 through toInt.
QList<int> column(const RowSetModel &model, int field)
{
    QList<int> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.value(row, field).toInt());
    return values;
}

} // namespace

// Each test opens its own SearchQuery over the seeded code table, and m_db is queried directly to
// show that searches leave the stored rows untouched.
class TestSearchQuery : public StandinTestCase
{
    Q_OBJECT

    void seed() override { test::insertCodeTable(*m_db); }

private Q_SLOTS:
    // Each row gives an operator, the word typed, a case mode and the codes expected. Going by
    // these expectations, Maiúsculas matches unaccented letters in either case but an accented
    // letter only when it is typed in upper case. Minúsculas matches the accented word typed in
    // lower case. Idêntico keeps case exact, so "Ac" finds row 2 but not row 1. Code 6, whose
    // description is null, is in no expected list.
    void searchOnTheDatabase_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("word");
        QTest::addColumn<CaseMode>("mode");
        QTest::addColumn<QList<int>>("codes"); // "Código" of the rows found, in code order
        const auto M = CaseMode::Maiusculas;
        const auto m = CaseMode::Minusculas;
        const auto I = CaseMode::Identico;
        QTest::newRow("Iniciado, Maiúsculas") << "Iniciado"
                                              << "ac" << M << QList<int>{1, 2};
        QTest::newRow("Iniciado, Minúsculas") << "Iniciado"
                                              << "AC" << m << QList<int>{1, 2};
        QTest::newRow("Iniciado, Idêntico") << "Iniciado"
                                            << "Ac" << I << QList<int>{2};
        QTest::newRow("Contendo, accent typed in upper case") << "Contendo"
                                                              << "FILÉ" << M << QList<int>{3, 4};
        QTest::newRow("Contendo, accent typed in lower case") << "Contendo"
                                                              << "filé" << M << QList<int>{};
        QTest::newRow("Contendo, Minúsculas") << "Contendo"
                                              << "filé" << m << QList<int>{3, 4};
        QTest::newRow("Finalizado") << "Finalizado"
                                    << "corte" << M << QList<int>{5};
        QTest::newRow("=") << "="
                           << "PICANHA" << I << QList<int>{7};
        QTest::newRow("= is exact") << "="
                                    << "PICANH" << I << QList<int>{};
        // Code 6 is left out along with 7 because, in SQL, <> against a null yields null, and the
        // filter treats null as false.
        QTest::newRow("<>: null left out") << "<>"
                                           << "PICANHA" << I << QList<int>{1, 2, 3, 4, 5, 8};
        QTest::newRow("< compares text") << "<"
                                         << "b" << M << QList<int>{1, 2};
        QTest::newRow("<=") << "<="
                            << "ACEM" << I << QList<int>{1};
        QTest::newRow(">") << ">"
                           << "MÚSCULO" << M << QList<int>{5, 7};
        QTest::newRow(">=") << ">="
                            << "p" << M << QList<int>{7};
        QTest::newRow("empty word: every row but null") << "Contendo"
                                                        << "" << M << QList<int>{1, 2, 3, 4, 5, 7, 8};
        // Leading blanks and trailing CR LF are trimmed before the match, so this behaves like a
        // plain "picanha", which still finds row 7 under Maiúsculas.
        QTest::newRow("word trimmed") << "Iniciado"
                                      << " \tpicanha\r\n"
                                      << M << QList<int>{7};
        QTest::newRow("a quote in the word") << "Contendo"
                                             << "o'brien" << M << QList<int>{5};
        // Hostile words must be matched as plain text. These find nothing (the apostrophe row
        // finds row 5), and the count at the end of the test confirms that all eight rows remain.
        QTest::newRow("a quote that would end the literal") << "="
                                                            << "x' OR '1'='1" << I << QList<int>{};
        QTest::newRow("a statement after a quote")
            << "Contendo"
            << "'; DELETE FROM vanto_ven.produto_agregar; --" << I << QList<int>{};
        QTest::newRow("a placeholder in the word") << "Contendo"
                                                   << ":codigo ?" << I << QList<int>{};
        QTest::newRow("a comment opener in the word") << "Contendo"
                                                      << "/*" << I << QList<int>{};
        // LIKE wildcards in the word are not escaped: "_" still matches any one character, so "_C"
        // finds the same rows as "ac".
        QTest::newRow("LIKE wildcards stay wildcards") << "Iniciado"
                                                       << "_C" << M << QList<int>{1, 2};
    }
    void searchOnTheDatabase()
    {
        QFETCH(QString, operador);
        QFETCH(QString, word);
        QFETCH(CaseMode, mode);
        QFETCH(QList<int>, codes);
        SearchQuery query;
        // Ordering by Código returns rows in code order, which is the order the expected lists are
        // written in.
        query.open(test::codeTableSql(), QStringLiteral("Código"));
        // Before any search the open shows all eight rows, so the search alone narrows them.
        QCOMPARE(query.model().rowCount(), 8);
        query.search(QStringLiteral("Descrição"), operador, word, mode);
        // Column 1 is Código in the code table's result.
        QCOMPARE(column(query.model(), 1), codes);
        // Counting the table directly shows that no word, the DELETE row included, changed the
        // stored data.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM vanto_ven.produto_agregar")).toInt(), 8);
    }

    // Field names come from the result itself: an unaliased column keeps its bare name, and a
    // quoted alias keeps its space and dot. That alias then works as the search field.
    void fieldsAsTheDatabaseNamesThem()
    {
        SearchQuery query;
        query.open(
            QStringLiteral("select t.descricao, t.codigo_agregar \"Cod. Agregar\" from vanto_ven.produto_agregar t"),
            {});
        QCOMPARE(query.model().fieldNames(), (QStringList{"descricao", "Cod. Agregar"}));
        QCOMPARE(query.model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cod. Agregar"));
        query.search(QStringLiteral("Cod. Agregar"), QStringLiteral(">="), QStringLiteral("107"), CaseMode::Identico);
        QCOMPARE(column(query.model(), 1), (QList<int>{107, 108}));
    }

    void reorderKeepsTheFilterAndSearchKeepsTheOrder()
    {
        SearchQuery query;
        query.open(test::codeTableSql(), QStringLiteral("Código"));
        query.search(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("co"),
                     CaseMode::Maiusculas);
        QCOMPARE(column(query.model(), 1), (QList<int>{3, 4, 5}));
        // Reordering keeps the Contendo "co" filter: the same three rows come back, now in the
        // text's order.
        query.reorder(QStringLiteral("Descrição"));
        QCOMPARE(column(query.model(), 1), (QList<int>{3, 5, 4})); // the text's own order: upper case first
        // A second reorder by the same field gives the same order, so reorder does not toggle the
        // direction.
        query.reorder(QStringLiteral("Descrição"));
        QCOMPARE(column(query.model(), 1), (QList<int>{3, 5, 4}));
        // A new search keeps the Descrição order instead of falling back to code order.
        query.search(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("A"),
                     CaseMode::Maiusculas);
        QCOMPARE(column(query.model(), 1), (QList<int>{1, 2, 3, 7, 4}));
        // The lines after the first three show the built clauses. The column is wrapped in Upper
        // and the word sits inside a quoted LIKE pattern between % signs. The order carries NULLS
        // LAST, so null descriptions sort at the end.
        QCOMPARE(query.statement().lines().mid(3),
                 (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE '%A%' ",
                              "/* Clausula ORDER BY */", "ORDER BY \"Descrição\" NULLS LAST"}));
    }

    // A failing run leaves the titles without rows and throws the database's message;
    // the next search replaces the faulty filter.
    void failureLeavesNoRows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Both an empty field name and a field the result lacks fail with the database's "no such
        // column" text.
        QTest::newRow("no field selected") << ""
                                           << "no such column";
        QTest::newRow("a field the result lacks") << "codigo_agregar"
                                                  << "no such column";
    }
    void failureLeavesNoRows()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        SearchQuery query;
        query.open(test::codeTableSql(), {});
        try {
            query.search(field, QStringLiteral("Iniciado"), QStringLiteral("A"), CaseMode::Maiusculas);
            // Reached only if search returned without throwing.
            QFAIL("the search ran");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        // After the failure the model has no rows but keeps the titles from open, checked on the
        // next line.
        QCOMPARE(query.model().rowCount(), 0);
        QCOMPARE(query.model().fieldNames(), (QStringList{"Descrição", "Código"}));
        // The valid search replaces the failed filter rather than adding to it, so PIC finds row 7
        // alone.
        query.search(QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("PIC"),
                     CaseMode::Maiusculas);
        QCOMPARE(column(query.model(), 1), (QList<int>{7}));
    }

    void openFailsOnABadStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("orderField");
        // A missing table, an order field of blanks, and an order field the result lacks all make
        // open throw; "descricao" is the raw column, but the result names it "Descrição".
        QTest::newRow("no such table") << "select * from vanto_ven.nada"
                                       << "";
        QTest::newRow("order field of blanks") << test::codeTableSql() << "  ";
        QTest::newRow("order field the result lacks") << test::codeTableSql() << "descricao";
    }
    void openFailsOnABadStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, orderField);
        SearchQuery query;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open(sql, orderField));
        // A failed open leaves an empty model.
        QCOMPARE(query.model().rowCount(), 0);
    }

    // The rows in their own types, shown with the library's formats; the model passes
    // Qt's checks through open, search, reorder, failure and close.
    void model()
    {
        // A comma as decimal separator makes the value 12.5 display as "12,5"; the reset at the
        // end restores the library's formats for later tests.
        FormatSettings::library().setDecimalSeparator(u',');
        SearchQuery query;
        // The tester is attached before open, so it checks every change the model signals from
        // then on and reports failures through QtTest.
        QAbstractItemModelTester tester(&query.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Ids 2 and 6 give one row with a description and one whose description is null.
        query.open(QStringLiteral("select t.descricao \"Descrição\", t.aliquota \"Alíquota\", "
                                  "date('2026-11-30') \"Data\", t.id_produto_agregar \"Código\" "
                                  "from vanto_ven.produto_agregar t where t.id_produto_agregar in (2, 6)"),
                   QStringLiteral("Código"));
        const RowSetModel &rows = query.model();
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.columnCount(), 4);
        QCOMPARE(rows.data(rows.index(0, 0)).toString(), QStringLiteral("Acém bovino"));
        // DisplayRole applies the comma separator, while EditRole keeps the raw double.
        QCOMPARE(rows.data(rows.index(0, 1)).toString(), QStringLiteral("12,5"));
        QCOMPARE(rows.data(rows.index(0, 1), Qt::EditRole), QVariant(12.5));
        // Numbers are aligned right and text left, both centred vertically.
        QCOMPARE(rows.data(rows.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(rows.data(rows.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // A null cell displays as an empty string but stays null under EditRole.
        QCOMPARE(rows.data(rows.index(1, 0)).toString(), QString());
        QVERIFY(rows.data(rows.index(1, 0), Qt::EditRole).isNull());
        // Cells are read-only: the editable flag is absent.
        QCOMPARE(rows.flags(rows.index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());
        // A null word under Contendo keeps only the row with a description and drops the null one.
        query.search(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QString(), CaseMode::Maiusculas);
        QCOMPARE(rows.rowCount(), 1);
        query.reorder(QStringLiteral("Alíquota"));
        // A reorder by a field the result lacks throws and leaves no rows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.reorder(QStringLiteral("nada")));
        QCOMPARE(rows.rowCount(), 0);
        // Reopening refills the same model object that rows refers to, and close empties it again.
        query.open(test::codeTableSql(), {});
        QCOMPARE(rows.rowCount(), 8);
        query.close();
        QCOMPARE(rows.rowCount(), 0);
        FormatSettings::library().reset();
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSearchQuery)
#include "tst_searchquery.moc"
