/*
 * Fills a new database with two months of demo data from one seeded DemoRandom. DemoRegistry
 * writes the registry rows first and returns the DemoModel, which DemoSales and DemoPurchases then
 * draw from for November and December in turn. The November volumes grow with scale, while
 * December's stay fixed. The result is three summary lines for DbCommand to print.
 */
#include "DemoData.h"

#include "DemoPurchases.h"
#include "DemoRandom.h"
#include "DemoRegistry.h"
#include "DemoSales.h"

namespace agregar::standin {

namespace {

// Monday to Saturday, without the national holidays of the month.
std::vector<QDate> businessDays(int year, int month, std::initializer_list<int> holidays)
{
    // Walks from the first of the month until addDays leaves it, skipping Sundays and the listed
    // day numbers. November 2026 has 30 days, minus five Sundays and the 2nd and 20th, giving 23
    // days; December 2026 has 31, minus four Sundays and the 25th, giving 26.
    std::vector<QDate> days;
    const QDate first(year, month, 1);
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Sunday || std::find(holidays.begin(), holidays.end(), d.day()) != holidays.end())
            continue;
        days.push_back(d);
    }
    return days;
}

} // namespace

QStringList DemoData::write(sqlite3 *db, int scale)
{
    // The seed is a constant, not taken from the clock. Every later draw comes from this one
    // generator, so the order of the calls below decides the values each writer gets.
    DemoRandom random(20261130);
    // The registry is written first because sales and purchases build on the returned model.
    DemoModel model = DemoRegistry(db, random).write(scale);

    DemoMonth november;
    november.days = businessDays(2026, 11, {2, 20});
    // Only November scales: scale 3 gives 30000 billing rows and 6000 cattle items. December stays
    // at 600 and 80 at any scale.
    november.billingRows = 10000 * scale;
    november.cattleItems = 2000 * scale;
    DemoMonth december;
    december.days = businessDays(2026, 12, {25});
    december.billingRows = 600;
    december.cattleItems = 80;
    december.december = true;

    // The same writer objects serve both months and share the generator, so moving a call changes
    // the data of every call after it.
    DemoSales sales(db, model, random);
    DemoPurchases purchases(db, model, random);
    const auto novemberSales = sales.write(november);
    const auto novemberPurchases = purchases.write(november);
    const auto decemberSales = sales.write(december);
    const auto decemberPurchases = purchases.write(december);

    const auto line = [](const char *month, const DemoSales::Counts &s, const DemoPurchases::Counts &p) {
        return QStringLiteral("%1: %2 notas de venda (%3 itens), %4 notas de entrada de "
                              "gado (%5 itens por espécie)")
            .arg(QLatin1String(month))
            .arg(s.invoices)
            .arg(s.rows)
            .arg(p.invoices)
            .arg(p.items);
    };
    // The customer count adds one on top of the domestic and foreign lists. The producer count
    // adds the outside producers to the local ones.
    return {
        QStringLiteral("%1 frigoríficos com parâmetros (empresas 1 e 2), %2 clientes, %3 produtores")
            .arg(model.companies.size())
            .arg(model.customers.size() + model.foreignCustomers.size() + 1)
            .arg(model.producers.size() + model.outsideProducers.size()),
        line("2026-11", novemberSales, novemberPurchases),
        line("2026-12", decemberSales, decemberPurchases)
            + QStringLiteral("; um produto sem código do AGREGAR e uma matéria-prima sem produto"),
    };
}

} // namespace agregar::standin
