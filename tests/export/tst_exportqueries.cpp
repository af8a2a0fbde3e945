#include "ExportData.h"
#include "export/ExportCompanies.h"
#include "export/ExportLayouts.h"
#include "export/ExportQueries.h"
#include "export/FieldRules.h"
#include "session/Query.h"
#include "support/StandinFixture.h"
#include "support/TimeZoneScope.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;

Q_DECLARE_METATYPE(agregar::ExportFile)

namespace {

// Each row of a query as "col|col|...", in the query's order.
QStringList rowsOf(const QString &sql, const QStringList &columns, const QDate &from = QDate(2024, 3, 1),
                   const QDate &to = QDate(2024, 3, 31))
{
    Query query;
    query.setSql(sql);
    query.bindFloat(QStringLiteral("CODIGO_EMPRESA"), 1);
    query.bindDate(QStringLiteral("DATA_INI"), from);
    query.bindDate(QStringLiteral("DATA_FIM"), to);
    query.open();
    std::vector<int> indexes;
    for (const QString &c : columns)
        indexes.push_back(query.fieldIndex(c));
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (int i : indexes)
            values.append(fields::columnText(query.value(i)));
        rows.append(values.join(u'|'));
    }
    return rows;
}

} // namespace

// One period with a case for every filter of the queries; each case has invoice numbers
// of its own, so the expected rows say which cases pass.
class TestExportQueries : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        D::base();

        // Purchases. Supplier 1 is also customer 1's tax id: a partner on both sides.
        D::customer(2, QStringLiteral("99888777000166"), QStringLiteral("EX"), QStringLiteral("FOREIGN"));
        D::customer(3, QStringLiteral("33444555000122"), QStringLiteral("SC"));
        D::customer(4, QStringLiteral("44555666000133"), QStringLiteral("RS"));
        D::supplier(2, QStringLiteral("22222222222"));
        D::supplier(3, QStringLiteral("33333333333"));
        D::supplier(4, QStringLiteral("44444444444"));
        D::supplier(5, QStringLiteral("44555666000133")); // customer 4 too
        D::supplier(6, QStringLiteral("66666666666"));
        D::supplier(7, QStringLiteral("77777777777"));
        D::species(2, 3102, QStringLiteral("VACA GORDA"), 3102, 1);
        D::species(3, 3103, QStringLiteral("NOVILHO"), 3103, 1);
        D::species(4, 3104, QStringLiteral("TERNEIRO"), 3104, 1);
        D::species(5, 3105, QStringLiteral("NOVILHA"), 3105, 1);

        D::purchase({.id = 1, .numero = "1001", .notasProdutor = {503, 501, 502}, .gtas = {8812, 8807}});
        D::purchase({.id = 2, .numero = "1002", .fornecedor = 2, .nfeSituacao = "C", .especies = {4}});
        D::purchase({.id = 3, .numero = "1003", .fornecedor = 2, .nfeSituacao = "D", .especies = {4}});
        D::purchase({.id = 4, .numero = "1004", .fornecedor = 3, .cancelado = 1, .especies = {2}});
        D::purchase({.id = 5, .numero = "1005", .fornecedor = 4, .cep = D::kCepSC, .especies = {3}});
        D::purchase({.id = 6, .numero = "1006", .fornecedor = 5, .notasProdutor = {}, .pesoMorto = 0});
        D::purchase({.id = 7, .numero = "1007", .data = "2024-03-31 10:00:00", .fornecedor = 6, .especies = {5}});
        D::purchase({.id = 8, .numero = "1008", .data = "2024-03-31 00:00:00", .fornecedor = 7});
        D::purchase({.id = 9, .numero = "9", .especies = {1, 1}, .notasProdutor = {900}});
        D::purchase({.id = 10, .numero = "1010", .data = "2024-02-29 23:59:59", .fornecedor = 6, .especies = {5}});

        // Sales.
        D::product(2, QStringLiteral("4002"), QStringLiteral("ACEM"), 1);
        D::product(3, QStringLiteral("4003"), QStringLiteral("COSTELA"), 1);
        D::product(4, QStringLiteral("4004"), QStringLiteral("FRALDINHA"), 1);
        D::sale({.item = 1, .numero = "2001"});
        D::sale({.item = 2, .numero = "2002", .cliente = 2, .produto = 2});
        D::sale({.item = 3, .numero = "2003", .cliente = 3, .produto = 4, .situacao = "C"});
        D::sale({.item = 5, .numero = "2004", .cliente = 4, .cfop = 6101, .total = 3000, .icms = 100});
        D::sale({.item = 4, .numero = "2004", .cliente = 4, .produto = 3, .total = 3000, .icms = 200});
        D::sale({.item = 6, .numero = "2004", .cliente = 4, .produto = 3, .total = 3000, .icms = 150});
        D::sale({.item = 7, .numero = "2005", .data = "2024-03-31 10:00:00"});
        D::sale({.item = 8, .numero = "2006", .data = "2024-03-31 00:00:00"});
        D::sale({.item = 9, .numero = "2007", .categoria = "D", .cfop = 1202, .total = 480});
        D::sale({.item = 10, .numero = "2008", .produto = 777});
        D::sale({.item = 11, .numero = "998"});

        // May 2024: a partner without tax id, a product without code, invoices without
        // number; their rows go last, as on Oracle.
        D::customer(5, QStringLiteral("55666777000188"), QStringLiteral("RS"));
        D::product(9, QStringLiteral("4009"), QStringLiteral("MIÚDOS"), 1);
        D::sale({.item = 201, .numero = "3001", .data = "2024-05-10 00:00:00", .cliente = 5});
        D::sale({.item = 202, .numero = "3002", .data = "2024-05-10 00:00:00", .produto = 9});
        D::sale({.item = 203, .numero = "3003", .data = "2024-05-10 00:00:00"});
        D::sale({.item = 204, .numero = "3004", .data = "2024-05-10 00:00:00"});
        D::purchase({.id = 20, .numero = "7001", .data = "2024-05-10 00:00:00"});
        D::purchase({.id = 21, .numero = "7002", .data = "2024-05-10 00:00:00"});
        m_db->exec(QStringLiteral("update vanto_fin.cliente set cgc = null where codigo_cliente = 5"));
        m_db->exec(QStringLiteral("update vanto_ven.produto set codigo_produto = null where sequencial_produto = 9"));
        m_db->exec(QStringLiteral("update vanto_ven.v_relacao_faturamento set numero_nota_fiscal = null "
                                  "where id_item_nota = 203"));
        m_db->exec(QStringLiteral("update vanto_mat.nota_entrada set nota_entrada = null "
                                  "where sequencial_nota_entrada = 21"));

        // June 2024: one invoice whose ICMS, added as doubles, comes out a cent high.
        for (const auto &[item, icms] :
             {std::pair{401, 9662419073973.96}, {402, 8063721484274.99}, {403, 1055406076471.19}})
            D::sale({.item = item, .numero = "9001", .data = "2024-06-10 00:00:00", .icms = icms});

        // July 2024: two 20-digit product codes that differ in the last digit.
        D::product(10, QStringLiteral("98765432109876543211"), QStringLiteral("CONTRAFILÉ"), 1);
        D::product(11, QStringLiteral("98765432109876543210"), QStringLiteral("ALCATRA"), 1);
        D::sale({.item = 301, .numero = "8001", .data = "2024-07-10 00:00:00", .produto = 10});
        D::sale({.item = 302, .numero = "8002", .data = "2024-07-10 00:00:00", .produto = 11});

        // Days around the start of daylight-saving time in Sao Paulo: 2016-10-16 and
        // 2018-11-04 had no local midnight.
        D::sale({.item = 101, .numero = "5001", .data = "2016-10-15 00:00:00"});
        D::sale({.item = 102, .numero = "5002", .data = "2016-10-16 00:00:00"});
        D::sale({.item = 103, .numero = "5003", .data = "2016-10-16 10:00:00"});
        D::sale({.item = 104, .numero = "5004", .data = "2016-10-17 00:00:00"});
        D::sale({.item = 105, .numero = "5005", .data = "2018-11-03 00:00:00"});
        D::sale({.item = 106, .numero = "5006", .data = "2018-11-04 00:00:00"});
        D::sale({.item = 107, .numero = "5007", .data = "2018-11-05 00:00:00"});
        D::purchase({.id = 60, .numero = "6001", .data = "2016-10-16 00:00:00"});
        D::purchase({.id = 61, .numero = "6002", .data = "2018-11-04 00:00:00"});
    }
    void cleanupTestCase() { m_db.reset(); }

    void sourceQueries_data()
    {
        QTest::addColumn<ExportFile>("file");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        // Customers in EX and of invoices not in F or I are out; the producers of
        // cancelled records (C, D) and settlements are out, one outside RS is in; the
        // partner on both sides is listed twice.
        QTest::newRow("EMPRESAS") << ExportFile::Empresas << QStringList{"cnpjcpf", "tipo_cliente"}
                                  << QStringList{"11222333000181|V", "12345678909|P",    "44444444444|P",
                                                 "44555666000133|P", "44555666000133|V", "77777777777|P"};

        // Sold products (not 4002, sold only abroad; not 4004, only on a cancelled
        // invoice); raw materials also of the cancelled settlement (3102) and from SC
        // (3103), not those of cancelled records (3104) or outside the period (3105).
        QTest::newRow("PRODFRIG") << ExportFile::ProdFrig << QStringList{"codigo_produto", "codigo_agregar"}
                                  << QStringList{"3101|101", "3102|101", "3103|101", "4001|101", "4003|101"};

        // Only RS properties with producer invoices; numeric order; the transit guide and
        // producer invoice range of the order.
        QTest::newRow("NOTASENT") << ExportFile::NotasEnt
                                  << QStringList{"nrnf", "tipo_peso", "gta", "nrp_ini", "nrp_fim", "condenado"}
                                  << QStringList{"9|R||900|900|N", "1001|R|8807|501|503|N", "1008|R||501|501|N"};

        // Items of an order without producer invoices are in; items numbered per invoice.
        QTest::newRow("NOTASEN1") << ExportFile::NotasEn1
                                  << QStringList{"nrnf", "numero_item_NF", "codigo_produto", "tipo_peso",
                                                 "quantidade_cabecas"}
                                  << QStringList{"9|1|3101|R|10", "9|2|3101|R|10", "1001|1|3101|R|10",
                                                 "1006|1|3101|V|10", "1008|1|3101|R|10"};

        // Two operation codes on one invoice give two headers, each with the invoice
        // total and the ICMS of its own items; a return is an E with the returned total.
        QTest::newRow("NOTASSAI") << ExportFile::NotasSai
                                  << QStringList{"nrnf", "codigo_natureza_operacao", "valor_total", "valor_icms",
                                                 "operacao_categoria"}
                                  << QStringList{"998|5101|1000|120|S",  "2001|5101|1000|120|S", "2004|5101|3000|350|S",
                                                 "2004|6101|3000|100|S", "2006|5101|1000|120|S", "2007|1202|480|120|E",
                                                 "2008|5101|1000|120|S"};

        // An item without a product row keeps its row; items numbered by ID_ITEM_NOTA.
        QTest::newRow("NOTASSA1") << ExportFile::NotasSa1
                                  << QStringList{"nrnf", "numero_item_NF", "ID_ITEM_NOTA", "codigo_produto",
                                                 "quantidade"}
                                  << QStringList{"998|1|11|4001|2", "2001|1|1|4001|2", "2004|1|4|4003|2",
                                                 "2004|2|5|4001|2", "2004|3|6|4003|2", "2006|1|8|4001|2",
                                                 "2007|1|9|4001|1", "2008|1|10||2"};
    }
    void sourceQueries()
    {
        QFETCH(ExportFile, file);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        QStringList rows = rowsOf(ExportQueries::source(file), columns);
        // EMPRESAS is in the order of its text key, the others in numeric order of the
        // invoice or product number; rows with one key may come in any order where no
        // item number decides.
        const auto key = [file](const QString &row) {
            const QString first = row.section(u'|', 0, 0);
            return file == ExportFile::Empresas ? first : first.rightJustified(20, u'0');
        };
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY2(key(rows[i - 1]) <= key(rows[i]), qPrintable(rows[i]));
        std::stable_sort(rows.begin(), rows.end(), [&](const QString &a, const QString &b) {
            return key(a) != key(b) ? key(a) < key(b)
                                    : (file == ExportFile::NotasSai || file == ExportFile::Empresas) && a < b;
        });
        QCOMPARE(rows, expected);
    }

    // Rows whose sort key is null come last, as Oracle sorts them; long codes keep every
    // digit in the numeric sort.
    void keyOrder_data()
    {
        QTest::addColumn<ExportFile>("file");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("keys");
        const QDate may(2024, 5, 1);
        const QDate mayEnd(2024, 5, 31);
        QTest::newRow("EMPRESAS, partner without tax id")
            << ExportFile::Empresas << "cnpjcpf" << may << mayEnd << QStringList{"11222333000181", "12345678909", ""};
        QTest::newRow("PRODFRIG, product without code")
            << ExportFile::ProdFrig << "codigo_produto" << may << mayEnd << QStringList{"3101", "4001", ""};
        QTest::newRow("NOTASENT, invoice without number")
            << ExportFile::NotasEnt << "nrnf" << may << mayEnd << QStringList{"7001", ""};
        QTest::newRow("NOTASEN1, invoice without number")
            << ExportFile::NotasEn1 << "nrnf" << may << mayEnd << QStringList{"7001", ""};
        QTest::newRow("NOTASSAI, invoice without number")
            << ExportFile::NotasSai << "nrnf" << may << mayEnd << QStringList{"3001", "3002", "3004", ""};
        QTest::newRow("NOTASSA1, invoice without number")
            << ExportFile::NotasSa1 << "nrnf" << may << mayEnd << QStringList{"3001", "3002", "3004", ""};
        QTest::newRow("PRODFRIG, 20-digit codes")
            << ExportFile::ProdFrig << "codigo_produto" << QDate(2024, 7, 1) << QDate(2024, 7, 31)
            << QStringList{"98765432109876543210", "98765432109876543211"};
    }
    void keyOrder()
    {
        QFETCH(ExportFile, file);
        QFETCH(QString, column);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, keys);
        QCOMPARE(rowsOf(ExportQueries::source(file), {column}, from, to), keys);
    }

    // The ICMS of an invoice is summed as Oracle sums NUMBER: to the cent.
    void icmsSummedInDecimal()
    {
        Query query;
        query.setSql(ExportQueries::source(ExportFile::NotasSai));
        query.bindFloat(QStringLiteral("CODIGO_EMPRESA"), 1);
        query.bindDate(QStringLiteral("DATA_INI"), QDate(2024, 6, 1));
        query.bindDate(QStringLiteral("DATA_FIM"), QDate(2024, 6, 30));
        query.open();
        QVERIFY(!query.eof());
        QString amount;
        fields::appendAmount(amount, query.value(QStringLiteral("valor_icms")));
        QCOMPARE(amount, QStringLiteral("18781546634720.14"));
    }

#if !defined(Q_OS_WIN)
    // TZ sets a process's time zone on Linux only; the bounds come from the same code on
    // Windows.
    // The period is two days without time, whatever the workstation's time zone; a day
    // without a local midnight is a day like any other.
    void periodInTimeZones_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("sales");
        QTest::addColumn<QStringList>("purchases");
        for (const char *zone : {"UTC", "America/Sao_Paulo"}) {
            const auto row = [zone](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", zone, name) << QByteArray(zone);
            };
            row("first day without local midnight") << QDate(2016, 10, 16) << QDate(2016, 10, 17)
                                                    << QStringList{"5002", "5003", "5004"} << QStringList{"6001"};
            row("last day without local midnight")
                << QDate(2016, 10, 15) << QDate(2016, 10, 16) << QStringList{"5001", "5002"} << QStringList{"6001"};
            row("one day without local midnight")
                << QDate(2018, 11, 4) << QDate(2018, 11, 4) << QStringList{"5006"} << QStringList{"6002"};
            row("days with midnight around one without") << QDate(2018, 11, 3) << QDate(2018, 11, 5)
                                                         << QStringList{"5005", "5006", "5007"} << QStringList{"6002"};
            row("one day with midnight") << QDate(2018, 11, 5) << QDate(2018, 11, 5) << QStringList{"5007"}
                                         << QStringList{};
        }
    }
    void periodInTimeZones()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, sales);
        QFETCH(QStringList, purchases);
        const TimeZoneScope scope(zone);
        // The zone is in force: Sao Paulo was two hours behind UTC once its clocks moved.
        QCOMPARE(QDateTime(QDate(2018, 11, 4), QTime(12, 0)).offsetFromUtc(), zone == "UTC" ? 0 : -2 * 3600);
        QCOMPARE(rowsOf(ExportQueries::source(ExportFile::NotasSai), {"nrnf"}, from, to), sales);
        QCOMPARE(rowsOf(ExportQueries::source(ExportFile::NotasEnt), {"nrnf"}, from, to), purchases);
    }
#endif

    // Every column a layout reads is among the query's output columns.
    void layoutColumnsExist()
    {
        QStringList missing;
        for (const ExportFile file : kAllExportFiles) {
            Query query;
            query.setSql(ExportQueries::source(file));
            query.bindFloat(QStringLiteral("codigo_empresa"), 1);
            query.bindDate(QStringLiteral("data_ini"), QDate(2024, 3, 1));
            query.bindDate(QStringLiteral("data_fim"), QDate(2024, 3, 31));
            query.open();
            QStringList columns;
            for (int i = 0; i < query.fieldCount(); ++i)
                columns.append(query.fieldName(i).toLower());
            for (const FieldSpec &field : exportLayout(file).fields) {
                if (!columns.contains(field.column.toLower()))
                    missing.append(exportLayout(file).fileName + u'.' + field.column);
            }
        }
        QCOMPARE(missing, QStringList());
    }

    void oneDayPeriod()
    {
        const QDate day(2024, 3, 31);
        QCOMPARE(rowsOf(ExportQueries::source(ExportFile::NotasSai), {"nrnf"}, day, day), QStringList{"2006"});
        QCOMPARE(rowsOf(ExportQueries::source(ExportFile::NotasEnt), {"nrnf"}, day, day), QStringList{"1008"});
    }

    void productChecks()
    {
        // Everything above has a product and a code.
        QCOMPARE(rowsOf(ExportQueries::Q_ValidaProdutosMateriaPrima(), {"codigo_produto"}), QStringList{});
        QCOMPARE(rowsOf(ExportQueries::Q_ValidaProdutosAgregar(), {"codigo_produto"}), QStringList{});
    }

    void companyList()
    {
        D::insert(QStringLiteral("vanto_fis.empresa"),
                  {{"codigo_empresa", 7}, {"razao_social", "ABATEDOURO BAGE SA"}, {"uf", "RS"}});
        Query query;
        query.setSql(ExportQueries::qryEmpresa(query.dialect()));
        query.open();
        QStringList labels;
        for (; !query.eof(); query.next())
            labels.append(query.value(QStringLiteral("razao_social")).toString() + u'|'
                          + query.value(QStringLiteral("desc_empresa_faturamento")).toString());
        QCOMPARE(labels,
                 (QStringList{"( 01) FRIGORIFICO SANTA ROSA LTDA|FRIGORIFICO SANTA ROSA LTDA",
                              "( 07) ABATEDOURO BAGE SA|ABATEDOURO BAGE SA"}));
    }

    // What the export window lists and the command line checks a company against.
    void permittedCompanies()
    {
        D::insert(QStringLiteral("vanto_fis.empresa"),
                  {{"codigo_empresa", 8}, {"razao_social", "CHARQUEADA PELOTAS SA"}, {"uf", "RS"}});
        QStringList rows;
        for (const EmpresaRow &row : ExportCompanies::permitted())
            rows.append(QString::number(row.codigo_empresa) + u'|' + row.razao_social);
        QCOMPARE(rows.first(), QStringLiteral("1|( 01) FRIGORIFICO SANTA ROSA LTDA"));
        QCOMPARE(rows.last(), QStringLiteral("8|( 08) CHARQUEADA PELOTAS SA"));
        QVERIFY(ExportCompanies::isPermitted(8));
        QVERIFY(!ExportCompanies::isPermitted(9));
    }
};

QTEST_GUILESS_MAIN(TestExportQueries)
#include "tst_exportqueries.moc"
