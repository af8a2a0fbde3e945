// The stand-in answers the library's statements as Oracle does where SQLite alone would
// not: an empty text is null, written or bound; || takes a null as empty text; and the
// order of a title click puts nulls last.
#include "search/SearchStatement.h"
#include "session/Query.h"
#include "support/StandinTestCase.h"

#include <QTest>

using namespace agregar;
using agregar::test::StandinTestCase;

// Each row runs one statement through Query on the rows seeded below and compares the first column
// of every result row, nulls included.
class TestStandinAsOracle : public StandinTestCase
{
    Q_OBJECT

    void seed() override
    {
        // Row 2 has a null descricao. Because '' counts as null, descricao <> '' is unknown for
        // every row, so even 'BOI' and 'ACEM' are not counted and the expected count is 0.
        m_db->exec(
            QStringLiteral("INSERT INTO vanto_ven.produto_agregar (id_produto_agregar, codigo_agregar, descricao) "
                           "VALUES (1, 101, 'BOI'), (2, 102, NULL), (3, 103, 'ACEM')"));
        // The null razao_social feeds the || row, where it must add nothing rather than null the
        // whole text.
        m_db->exec(QStringLiteral("INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social) VALUES (1, NULL)"));
    }

private Q_SLOTS:
    void answersAsOracle_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("word"); // bound to :word when valid
        QTest::addColumn<QVariantList>("column");
        QTest::newRow("'' is null") << "select count(*) from vanto_ven.produto_agregar where descricao <> ''"
                                    << QVariant() << QVariantList{0};
        QTest::newRow("an empty text binds null")
            << "select count(*) from vanto_ven.produto_agregar where descricao <> :word" << QVariant(QString(""))
            << QVariantList{0};
        QTest::newRow("|| takes null as empty text")
            << "select '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from vanto_fis.empresa"
            << QVariant() << QVariantList{QStringLiteral("( 01) ")};
        SearchStatement titleClick = SearchStatement::around(
            QStringLiteral("select t.descricao \"Descrição\" from vanto_ven.produto_agregar t"));
        // titleOrderLine gives the ORDER BY for a click on the quoted column title. The expected
        // column puts the null row after ACEM and BOI.
        titleClick.setOrder(SearchStatement::titleOrderLine(QStringLiteral("Descrição")));
        QTest::newRow("a title click orders nulls last")
            << titleClick.text() << QVariant()
            << QVariantList{QStringLiteral("ACEM"), QStringLiteral("BOI"), QVariant()};
    }
    void answersAsOracle()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, word);
        QFETCH(QVariantList, column);
        Query query;
        query.setSql(sql);
        // Only rows with a valid word bind it. The empty QString is valid, and it must reach the
        // statement as null so the count is 0, as for the written ''.
        if (word.isValid())
            query.bindText(QStringLiteral("word"), word.toString());
        QVariantList values;
        for (query.open(); !query.eof(); query.next())
            values.append(query.value(0));
        QCOMPARE(values.size(), column.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Nullness is compared on its own because a null and an empty text would both turn
            // into an empty string under toString.
            QCOMPARE(values[i].isNull(), column[i].isNull());
            if (!column[i].isNull())
                QCOMPARE(values[i].toString(), column[i].toString());
        }
    }

    // A literal or a comment that holds || or '' is left as it stands.
    void literalsAndCommentsKeepTheirText()
    {
        Query query;
        // The literal 'a''''||b' holds two doubled quotes, so its text is a''||b. Neither the ||
        // inside it nor the '' || in the comment may be rewritten.
        query.setSql(QStringLiteral("select 'a''''||b' /* '' || */ x from dual"));
        query.open();
        QCOMPARE(query.value(0).toString(), QStringLiteral("a''||b"));
    }
};

QTEST_GUILESS_MAIN(TestStandinAsOracle)
#include "tst_standin_asoracle.moc"
