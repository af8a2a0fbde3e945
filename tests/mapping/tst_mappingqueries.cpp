#include "ExportData.h"
#include "MappingData.h"
#include "mapping/CodeMapping.h"
#include "mapping/MappingQueries.h"
#include "session/Errors.h"
#include "session/Rotinas7.h"
#include "standin/tools/StandinTools.h"
#include "support/StandinTestCase.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;

namespace {
// The marker text, built from UTF-16 units, that markerLines expects to find standing alone on
// exactly two lines of the product query.
const QString kMarker = QString::fromUtf16(MappingQueries::FiltroProdutosMarker);
// The exact clause filtroProdutosDaLista(2) must return: it keeps only products whose sequential
// number is stored under key 2 of VANTO.CLAUSULA_IN.
const QString kHandOffFilter =
    QStringLiteral(" AND EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PR.SEQUENCIAL_PRODUTO)");
// Expected rows as fields separated by |, with null for an empty column; the first field is the
// product's sequential number, so kVaca, with null there, is a received material without a
// product.
const QString kPicanha = QStringLiteral("1|4001|PICANHA|1|101|null");
const QString kAlcatra = QStringLiteral("2|4002|ALCATRA|null|null|null");
const QString kBoi = QStringLiteral("3101|3101|BOI GORDO|1|101|null");
const QString kVaca = QStringLiteral("null|3102|VACA GORDA|null|null|null");
} // namespace

class TestMappingQueries : public StandinTestCase
{
    Q_OBJECT

    void seed() override { MappingData::month(); }

private Q_SLOTS:
    // Splits the query into lines and requires two marker lines: the first after "-- Vendas", the
    // second after "-- Matéria-prima". Each must sit directly after the line holding the date
    // range and directly before a group by.
    void markerLines()
    {
        const QStringList lines = MappingQueries::Q_Produtos().split(u'\n');
        QList<int> markers;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(kMarker)) {
                QCOMPARE(lines[i], kMarker); // the marker stands alone on its line
                markers.append(i);
            }
        }
        QCOMPARE(markers.size(), 2);
        const int vendas = int(lines.indexOf(QStringLiteral("-- Vendas")));
        const int materia = int(lines.indexOf(QStringLiteral("-- Matéria-prima")));
        QVERIFY(vendas >= 0 && vendas < markers[0] && markers[0] < materia && materia < markers[1]);
        for (const int m : markers) {
            QVERIFY2(lines[m - 1].contains(QStringLiteral("between :data_ini and :data_fim")),
                     qPrintable(lines[m - 1]));
            QVERIFY2(lines[m + 1].trimmed().startsWith(QStringLiteral("group by")), qPrintable(lines[m + 1]));
        }
    }

    // The order 3101, 3102, 4001, 4002 follows the second field, the code, across both halves, not
    // the order of the halves.
    void bothHalves()
    {
        // Sold products once each (product 1 is on two invoices), received materials
        // with their product or without one; by the numeric value of the code.
        QCOMPARE(MappingData::produtos(), (QStringList{kBoi, kVaca, kPicanha, kAlcatra}));
    }

    // Each row applies one SQL change to the seeded month and lists what is still returned.
    // Changes to sales drop kAlcatra or both sold products; changes to entries drop both received
    // materials, kBoi and kVaca.
    void rowsLeftOut_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cancelled sale")
            << "update vanto_ven.v_relacao_faturamento set situacao = 'C' where id_item_nota = 3"
            << QStringList{kBoi, kVaca, kPicanha};
        QTest::newRow("denied sale")
            << "update vanto_ven.v_relacao_faturamento set situacao = 'D' where id_item_nota = 3"
            << QStringList{kBoi, kVaca, kPicanha};
        // Moving every customer to state EX removes both sold products at once, leaving only the
        // received materials.
        QTest::newRow("foreign customer") << "update vanto_fin.cliente set uf = 'EX'" << QStringList{kBoi, kVaca};
        QTest::newRow("other company's sales")
            << "update vanto_ven.v_relacao_faturamento set codigo_empresa = 2" << QStringList{kBoi, kVaca};
        QTest::newRow("sale after the period")
            << "update vanto_ven.v_relacao_faturamento set data_faturamento = '2024-04-01 00:00:00' where id_item_nota = 3"
            << QStringList{kBoi, kVaca, kPicanha};
        QTest::newRow("cancelled entry invoice")
            << "update vanto_mat.nota_entrada set situacao = 'C'" << QStringList{kPicanha, kAlcatra};
        // With every settlement row deleted both materials vanish, so an entry invoice counts only
        // when vanto_pec.acerto has a row for it.
        QTest::newRow("entry invoice without settlement")
            << "delete from vanto_pec.acerto" << QStringList{kPicanha, kAlcatra};
        QTest::newRow("entry invoice of another company")
            << "update vanto_mat.nota_entrada set codigo_empresa = 2" << QStringList{kPicanha, kAlcatra};
    }
    void rowsLeftOut()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        m_db->exec(change);
        QCOMPARE(MappingData::produtos(), rows);
    }

    void periodEndsIncluded()
    {
        // A one-day period on 2024-03-10 still returns all four rows, so both ends of the between
        // are inclusive; the rest of the month after that day returns nothing.
        QCOMPARE(MappingData::produtos(QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10")).size(), 4);
        QCOMPARE(MappingData::produtos(QStringLiteral("2024-03-11"), QStringLiteral("2024-03-31")), QStringList());
    }

    void handOffFilterNarrowsBothHalves()
    {
        // Key 2 is cleared first so that only the two numbers inserted below are listed; 2 picks
        // kAlcatra from the sales half and 3101 picks kBoi from the materials half.
        LimpaClausulaIn(2);
        InsereClausulaIn(2, 2.0);
        InsereClausulaIn(2, 3101.0);
        QCOMPARE(MappingQueries::filtroProdutosDaLista(2), kHandOffFilter);
        QCOMPARE(MappingData::produtos(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                                       MappingQueries::filtroProdutosDaLista(2)),
                 (QStringList{kBoi, kAlcatra}));
    }

    void codeThatIsNoNumberFailsTheQuery()
    {
        // A code of 'X1' makes the query throw DatabaseError rather than leave the row out.
        m_db->exec(QStringLiteral("update vanto_ven.produto set codigo_produto = 'X1' where sequencial_produto = 2"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, MappingData::produtos());
    }

    void empresas()
    {
        // Company 1 comes from the seed. Company 3 is left out for lacking a parameters row, even
        // though "AAA" would sort first by name; names come back prefixed with the code, as "( 02)
        // ".
        D::insert(QStringLiteral("vanto_fis.empresa"),
                  {{"codigo_empresa", 2}, {"razao_social", "ABATEDOURO BAGÉ LTDA"}});
        D::insert(QStringLiteral("vanto_ven.parametros"), {{"codigo_empresa", 2}});
        // Company 3 has no parameters row.
        D::insert(QStringLiteral("vanto_fis.empresa"), {{"codigo_empresa", 3}, {"razao_social", "AAA SEM PARAMETROS"}});
        QStringList rows;
        for (const EmpresaRow &e : CodeMapping::empresas())
            rows.append(QString::number(e.codigo_empresa) + u'|' + e.razao_social);
        QCOMPARE(rows,
                 (QStringList{QStringLiteral("1|( 01) FRIGORIFICO SANTA ROSA LTDA"),
                              QStringLiteral("2|( 02) ABATEDOURO BAGÉ LTDA")}));

        // Only the companies the login may work with.
        standin::addLogin(m_db->databasePath(), QStringLiteral("vendedor"), QStringLiteral("Vende-3"), {2, 3});
        // Reconnecting as VENDEDOR, whose login may work with companies 2 and 3, leaves only
        // company 2, because 3 still has no parameters row.
        m_db->connect(
            m_db->blockWith(QStringLiteral("USER NAME"), QStringLiteral("VENDEDOR"))
                .replace(QRegularExpression(QStringLiteral("PASSWORD=[^\r]*")), QStringLiteral("PASSWORD=Vende-3")));
        QCOMPARE(CodeMapping::empresas().size(), 1);
        // codigo_empresa is compared with 2.0, a floating-point value.
        QCOMPARE(CodeMapping::empresas().first().codigo_empresa, 2.0);
    }
};

QTEST_GUILESS_MAIN(TestMappingQueries)
#include "tst_mappingqueries.moc"
