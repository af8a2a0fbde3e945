/*
 * Generates a month of billing rows for every plant and inserts them through one prepared
 * statement. write sizes each plant's rows from the month's total and the plant's share. For each
 * invoice it takes a kind from kindFor, a customer and a day. writeInvoice then draws the items,
 * prices and taxes and inserts one row per item, each row repeating the invoice total. Invoice and
 * item ids are members, so they keep counting across months written by one object.
 */
#include "DemoSales.h"

#include "DemoRandom.h"

#include <cmath>

namespace agregar::standin {

namespace {

// Twenty-two placeholders, bound in column order by the run call in writeInvoice; the series is
// always '1'.
const char *const kInsert = "INSERT INTO vanto_ven.v_relacao_faturamento (id_item_nota, id_nota, numero_nota_fiscal, "
                            "serie_nota_fiscal, data_faturamento, codigo_empresa, codigo_cliente, sequencial_produto, "
                            "situacao, situacao_nota, operacao_categoria, codigo_natureza_operacao, "
                            "valor_total_contabil, "
                            "valor_total_devolvido, valor_total_item, valor_icms, icms_st, quantidade_unitaria, "
                            "quantidade_devolvida, quantidade_peso, peso_devolvido, valor_unitario_item, "
                            "aliquota_icms_nfe) "
                            "VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Turns hundredths into units, both for cents and for weights in hundredths of a kilogram, so 2500
// gives 25.0.
double money(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

struct Item
{
    std::optional<qint64> product;
    int operation = 0;
    qint64 weight = 0; // hundredths of a kilogram
    qint64 units = 0;
    qint64 priceCents = 0; // per kilogram
    qint64 value = 0;      // cents
    qint64 icms = 0;
    qint64 st = 0;
};

} // namespace

DemoSales::DemoSales(sqlite3 *db, DemoModel &model, DemoRandom &random)
    : m_model(model),
      m_random(random),
      m_insert(db, kInsert)
{
}

DemoSales::Kind DemoSales::kindFor(int index, int expected, bool showcase)
{
    // The first plant's first month shows each kind at least once, spread over the month.
    if (showcase) {
        static const Kind shown[] = {Kind::Export, Kind::Cancelled, Kind::Denied,  Kind::TwoOperations,
                                     Kind::Return, Kind::Partner,   Kind::Freight, Kind::Return};
        constexpr int count = static_cast<int>(std::size(shown));
        // Example: expected 90 and eight kinds give step max(1, 90/9) = 10, so indices 5, 15, …,
        // 75 take the kinds in order, and every other index draws below.
        const int step = qMax(1, expected / (count + 1));
        if (index % step == step / 2 && index / step < count)
            return shown[index / step];
    }
    // Cumulative thresholds: 1% export, 1.5% cancelled, 0.3% denied, 3% two operations, 2%
    // returns; Partner and Freight come only from the showcase.
    const double u = m_random.uniform();
    if (u < 0.010)
        return Kind::Export;
    if (u < 0.025)
        return Kind::Cancelled;
    if (u < 0.028)
        return Kind::Denied;
    if (u < 0.058)
        return Kind::TwoOperations;
    if (u < 0.078)
        return Kind::Return;
    return Kind::Normal;
}

const DemoCustomer &DemoSales::pickCustomer(bool insideRs)
{
    const auto any = [&]() -> const DemoCustomer & {
        return m_model.customers[static_cast<size_t>(m_random.skewed(static_cast<int>(m_model.customers.size())))];
    };
    // 5101 and 5102 are operations inside the state.
    for (int attempt = 0; insideRs && attempt < 50; ++attempt) {
        const DemoCustomer &customer = any();
        if (customer.uf == QLatin1String("RS"))
            return customer;
    }
    return any();
}

DemoSales::Counts DemoSales::write(const DemoMonth &month)
{
    Counts counts;
    const int days = static_cast<int>(month.days.size());
    for (size_t c = 0; c < m_model.companies.size(); ++c) {
        DemoCompany &company = m_model.companies[c];
        // Example: 1100 rows at share 0.5 give target 550 and expected 100 invoices, estimating
        // 5.5 rows an invoice.
        const int target = static_cast<int>(month.billingRows * company.share);
        const int expected = qMax(1, static_cast<int>(target / 5.5));
        const int rowsBefore = counts.rows;
        // The loop counts rows, not invoices, so the last invoice may carry this plant past target
        // by several rows.
        for (int i = 0; counts.rows - rowsBefore < target; ++i) {
            Invoice invoice;
            invoice.company = &company;
            invoice.kind = kindFor(i, expected, c == 0 && !month.december);
            invoice.number = QString::number(company.nextSale++);
            // Spreads invoices over the days: 30 days and expected 100 put invoice 50 on day index
            // 15, and invoices past expected stay on the last day.
            const int day = qMin(days - 1, i * days / expected);
            invoice.date = month.days[static_cast<size_t>(day)].toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
            // Within ten rows of target, the first plant writes a final invoice, dated 10:00 on
            // the last day outside December, and the loop stops after it.
            const bool last = counts.rows - rowsBefore + 10 >= target && c == 0;
            if (last && !month.december) {
                // Issued during the last day: a period that ends on that date leaves it out.
                invoice.date = month.days.back().toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
            }
            const DemoCustomer *customer = nullptr;
            if (invoice.kind == Kind::Export)
                customer = &m_random.pick(m_model.foreignCustomers);
            else if (invoice.kind == Kind::Partner)
                customer = nullptr;
            else
                customer = &pickCustomer(invoice.kind == Kind::TwoOperations);
            // A partner invoice has no customer, so it takes the model's partner code and counts
            // as RS.
            invoice.customer = customer ? customer->code : m_model.partnerCustomer;
            invoice.uf = customer ? customer->uf : QStringLiteral("RS");
            writeInvoice(invoice, month, counts);
            ++counts.invoices;
            if (last)
                break;
        }
    }
    return counts;
}

void DemoSales::writeInvoice(const Invoice &invoice, const DemoMonth &month, Counts &counts)
{
    const bool inState = invoice.uf == QLatin1String("RS");
    const bool exported = invoice.kind == Kind::Export;
    const bool isReturn = invoice.kind == Kind::Return;
    // ICMS rate in percent, also written to each row: 0 on exports, 17 in RS, 12 outside.
    const int rate = exported ? 0 : (inState ? 17 : 12);
    int operation = exported ? 7101 : (inState ? 5101 : 6101);
    if (inState && !isReturn && m_random.chance(0.1))
        operation = 5102;
    // Returns override the sale operation chosen above.
    if (isReturn)
        operation = inState ? 1202 : 2202;
    // Substitution tax applies only to sales to other states.
    const bool withSt = !inState && !exported && !isReturn && m_random.chance(0.3);

    // Distinct products per invoice; December brings the product without a code.
    std::vector<const DemoProduct *> pool;
    for (const auto &p : m_model.products)
        pool.push_back(&p);
    if (month.december)
        for (const auto &p : m_model.decemberProducts)
            pool.push_back(&p);
    const int itemCount = isReturn ? m_random.between(1, 3) : m_random.between(1, 10);
    std::vector<Item> items;
    for (int i = 0; i < itemCount; ++i) {
        // Partial Fisher–Yates shuffle over the local pool: slot i takes a random entry from i
        // onward, so no entry repeats within an invoice.
        const int pick = m_random.between(i, static_cast<int>(pool.size()) - 1);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(pick)]);
        const DemoProduct &product = *pool[static_cast<size_t>(i)];
        Item item;
        item.product = product.sequencial;
        item.operation = operation;
        // In RS, items alternate between 5101 and 5102; elsewhere they keep the invoice operation.
        if (invoice.kind == Kind::TwoOperations && inState)
            item.operation = i % 2 == 0 ? 5101 : 5102;
        switch (product.kind) {
        case CutKind::Carcass:
            // Hundredths of a kilogram: a carcass line weighs 80 to 1200 kg, with one unit per 110
            // kg.
            item.weight = m_random.between(8000, 120000);
            item.units = qMax<qint64>(1, item.weight / 11000);
            break;
        case CutKind::Cut:
            item.weight = m_random.between(250, 25000);
            item.units = qMax<qint64>(1, item.weight / 2000);
            break;
        case CutKind::Offal:
            item.weight = m_random.between(500, 15000);
            item.units = qMax<qint64>(1, item.weight / 1000);
            break;
        }
        if (isReturn) {
            // A tenth of the quantities, at least 1 kg and one unit.
            item.weight = qMax<qint64>(100, item.weight / 10);
            item.units = qMax<qint64>(1, item.units / 10);
        }
        item.priceCents = std::llround(product.priceCents * (0.92 + 0.16 * m_random.uniform()));
        // Example: 2500 (25 kg) at 3000 cents a kilogram is 2500 × 3000 / 100 = 75000 cents; at
        // 17% the ICMS is 12750.
        item.value = std::llround(static_cast<double>(item.weight) * item.priceCents / 100.0);
        item.icms = std::llround(static_cast<double>(item.value) * rate / 100.0);
        item.st = withSt ? std::llround(static_cast<double>(item.value) * 0.06) : 0;
        items.push_back(item);
    }
    if (invoice.kind == Kind::Freight) {
        // Freight charged on the invoice: an item row without a product.
        Item freight;
        freight.operation = operation;
        freight.units = 1;
        freight.priceCents = m_random.between(8000, 45000);
        // One unit whose value equals its price, 80.00 to 450.00.
        freight.value = freight.priceCents;
        freight.icms = std::llround(static_cast<double>(freight.value) * rate / 100.0);
        items.push_back(freight);
    }

    // The total includes substitution tax and is repeated on every row of the invoice.
    qint64 total = 0;
    for (const Item &item : items)
        total += item.value + item.st;

    // 'I' one time in ten, else 'F'; cancelled and denied invoices set both columns to their
    // letter instead.
    const char *situacao = m_random.chance(0.1) ? "I" : "F";
    const char *situacaoNota = "A";
    if (invoice.kind == Kind::Cancelled)
        situacao = situacaoNota = "C";
    else if (invoice.kind == Kind::Denied)
        situacao = situacaoNota = "D";

    const qint64 invoiceId = ++m_nextInvoiceId;
    for (const Item &item : items) {
        const double units = static_cast<double>(item.units);
        const double weight = money(item.weight);
        // Returns move the total, units and weight into the returned columns and zero the sold
        // ones; category 'D' marks them.
        m_insert.run(++m_nextItemId, invoiceId, invoice.number, invoice.date, invoice.company->code, invoice.customer,
                     item.product, situacao, situacaoNota, isReturn ? "D" : "V", item.operation, money(total),
                     isReturn ? money(total) : 0.0, money(item.value), money(item.icms), money(item.st),
                     isReturn ? 0.0 : units, isReturn ? units : 0.0, isReturn ? 0.0 : weight, isReturn ? weight : 0.0,
                     money(item.priceCents), static_cast<double>(rate));
        ++counts.rows;
    }
}

} // namespace agregar::standin
