/*
 * Writes a month of cattle purchases through ten prepared INSERT statements, one per table. Their
 * ids come from counters kept in the object, so a second call to write continues the numbering.
 * write splits the month's cattle items among the plants by share and calls writeInvoice again and
 * again; kindFor decides for each invoice whether it is normal or one of the special cases.
 * writeInvoice then writes one whole purchase chain in order, from the order row to the
 * settlement, each later row pointing at ids written just before it. All chance comes from the
 * shared DemoRandom, so the order of its calls decides which rows appear.
 */
#include "DemoPurchases.h"

#include "DemoRandom.h"
#include "TaxIds.h"
#include "session/Errors.h"

#include <cmath>

namespace agregar::standin {

namespace {

// Turns a whole count of hundredths into a decimal with two places. It is used for cents to money
// and for hundredths of a kilogram to kilograms.
double money(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

// Date and time text as "yyyy-MM-dd hh:mm:ss", at midnight unless a time is given.
QString dateText(const QDate &day, const char *time = "00:00:00")
{
    return day.toString(Qt::ISODate) + u' ' + QLatin1String(time);
}

} // namespace

// Each statement is prepared once here and rerun for every row; the literals fixed inside the SQL
// are the same on every row written.
DemoPurchases::DemoPurchases(sqlite3 *db, DemoModel &model, DemoRandom &random)
    : m_model(model),
      m_random(random),
      m_order(db,
              "INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
              "codigo_fornecedor, id_propriedade_rural, data_compra, data_abate, peso_morto, "
              "tipo_abate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      m_producerInvoice(db,
                        "INSERT INTO vanto_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, "
                        "id_ordem_compra_gado, numero_nota_fiscal_produtor, serie, data_emissao, "
                        "valor) VALUES (?, ?, ?, ?, ?, ?)"),
      m_reception(db,
                  "INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, "
                  "id_ordem_compra_gado, data_recebimento) VALUES (?, ?, ?)"),
      m_gta(db,
            "INSERT INTO vanto_pec.gta (id_gta, id_recebimento_gado, numero_gta, serie_gta, "
            "data_emissao, quantidade_cabecas) VALUES (?, ?, ?, ?, ?, ?)"),
      m_receivedItem(db,
                     "INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, "
                     "id_recebimento_gado, id_especie_gado, quantidade_cabecas) VALUES (?, ?, ?, ?)"),
      m_lot(db,
            "INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, "
            "id_item_recebimento_gado, numero_lote, numero_curral, quantidade_cabecas, data_abate) "
            "VALUES (?, ?, ?, ?, ?, ?)"),
      m_nfe(db,
            "INSERT INTO vanto_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero, serie, "
            "modelo, chave_acesso, data_emissao, situacao) VALUES (?, ?, ?, '1', '55', ?, ?, ?)"),
      m_entry(db,
              "INSERT INTO vanto_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, serie, "
              "id_nota_fiscal, codigo_empresa, codigo_fornecedor, data_emissao, data_entrada, "
              "valor_total, situacao) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?)"),
      m_item(db,
             "INSERT INTO vanto_pec.item_especie_nota (id_item_especie_nota, "
             "sequencial_nota_entrada, id_especie_gado, quantidade_cabecas, quantidade, "
             "valor_unitario, valor_total, codigo_natureza_operacao, aliquota_icms) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 1101, 12)"),
      m_settlement(db,
                   "INSERT INTO vanto_pec.acerto (id_acerto, sequencial_nota_entrada, "
                   "id_ordem_compra_gado, id_propriedade_rural, data_acerto, peso_total, "
                   "valor_liquido, cancelado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
{
}

// Chooses the kind of one invoice. In the showcase (first plant, non-December month) the seven
// special kinds sit at evenly spaced indices, so each appears once whatever the scale. Every other
// index draws from fixed cumulative thresholds: about 0.4 % cancelled NF-e, 0.2 % denied, 1 %
// cancelled settlement, 3 % outside the state, 1 % without producer invoice, 1 % not in pens, and
// the rest normal.
DemoPurchases::Kind DemoPurchases::kindFor(int index, int expected, bool showcase)
{
    if (showcase) {
        static const Kind shown[] = {Kind::NfeCancelled, Kind::NfeDenied,         Kind::SettlementCancelled,
                                     Kind::OutsideState, Kind::NoProducerInvoice, Kind::NotInPens,
                                     Kind::Partner};
        constexpr int count = static_cast<int>(std::size(shown));
        // Example: expected 100 gives step 100 / 8 = 12, so indices 6, 18, 30, 42, 54, 66 and 78
        // take the seven shown kinds in order, all before the month's last invoices. An index that
        // gets a shown kind draws no random number.
        const int step = qMax(1, expected / (count + 1));
        if (index % step == step / 2 && index / step < count)
            return shown[index / step];
    }
    const double u = m_random.uniform();
    if (u < 0.004)
        return Kind::NfeCancelled;
    if (u < 0.006)
        return Kind::NfeDenied;
    if (u < 0.016)
        return Kind::SettlementCancelled;
    if (u < 0.046)
        return Kind::OutsideState;
    if (u < 0.056)
        return Kind::NoProducerInvoice;
    if (u < 0.066)
        return Kind::NotInPens;
    return Kind::Normal;
}

// Returns how many invoices and species items were written, all plants together.
DemoPurchases::Counts DemoPurchases::write(const DemoMonth &month)
{
    Counts counts;
    const int days = static_cast<int>(month.days.size());
    for (size_t c = 0; c < m_model.companies.size(); ++c) {
        DemoCompany &company = m_model.companies[c];
        // Each plant's target is its share of the month's items. An invoice holds one to three
        // items, about two on average, so the expected number of invoices is half the target, and
        // that number spreads the invoices over the days. Example: 600 items at share 0.6 give
        // target 360 and expected 180.
        const int target = static_cast<int>(month.cattleItems * company.share);
        const int expected = qMax(1, target / 2);
        const int itemsBefore = counts.items;
        // Loops until the plant's items reach the target, so the total may overshoot by up to two
        // items; a target of zero writes nothing.
        for (int i = 0; counts.items - itemsBefore < target; ++i) {
            const Kind kind = kindFor(i, expected, c == 0 && !month.december);
            // Invoice i falls on day index i * days / expected: with 20 days and expected 180,
            // invoice 90 lands on index 10. Invoices past expected stay on the last day.
            const int day = qMin(days - 1, i * days / expected);
            // Only the first plant in a non-December month marks a final invoice. Once three more
            // items could reach the target, that invoice is dated on the last business day, issued
            // late, and ends the loop.
            const bool last = c == 0 && !month.december && counts.items - itemsBefore + 3 >= target;
            const QDate &date = last ? month.days.back() : month.days[static_cast<size_t>(day)];
            counts.items += writeInvoice(company, date, last, kind, month);
            ++counts.invoices;
            if (last)
                break;
        }
    }
    return counts;
}

// Writes one purchase chain and returns its number of species items, which write adds to its
// count.
int DemoPurchases::writeInvoice(DemoCompany &company, const QDate &day, bool lateOnLastDay, Kind kind,
                                const DemoMonth &month)
{
    // Producer and property.
    const DemoProducer *producer = nullptr;
    // The kind picks the producer. Outside-state cattle come from the outside producers, Partner
    // looks up the registry's partner by code, and every other kind draws with a skew towards the
    // first producers.
    if (kind == Kind::OutsideState) {
        producer = &m_random.pick(m_model.outsideProducers);
    } else if (kind == Kind::Partner) {
        for (const auto &p : m_model.producers)
            if (p.code == m_model.partnerProducer)
                producer = &p;
        if (!producer)
            throw Error(QStringLiteral("O produtor parceiro %1 da demonstração não está entre os seus produtores.")
                            .arg(m_model.partnerProducer));
    } else {
        producer = &m_model.producers[static_cast<size_t>(m_random.skewed(static_cast<int>(m_model.producers.size())))];
    }
    const DemoProperty &property = m_random.pick(producer->properties);

    // Issued at 10:00 on the last day: a period that ends on that date leaves it out.
    const QString issuedText = dateText(day, lateOnLastDay ? "10:00:00" : "00:00:00");
    // 40 % of orders are bought on dead weight; the flag is stored on the order and changes the
    // weight and price of every item below.
    const bool deadWeight = m_random.chance(0.4);

    // The purchase is dated three days before slaughter, and slaughter is on day; 97 % of orders
    // carry type N, the rest E.
    const qint64 order = ++m_orderId;
    m_order.run(order, company.code, producer->code, property.id, dateText(day.addDays(-3)), dateText(day),
                deadWeight ? 1 : 0, m_random.chance(0.97) ? "N" : "E");

    // Species items: one to three distinct species, whole heads, weight in kilograms.
    std::vector<const DemoSpecies *> pool;
    // Species pool for this invoice. In December only the first plant also gets the new species.
    for (const auto &s : m_model.species)
        pool.push_back(&s);
    // Only the first plant receives the new species: the second's December then lacks
    // nothing but an Agregar code, the case the mapping window is opened for.
    if (month.december && &company == &m_model.companies.front())
        for (const auto &s : m_model.decemberSpecies)
            pool.push_back(&s);
    const int itemCount = m_random.between(1, 3);
    struct Item
    {
        int species;
        int heads;
        qint64 weight;     // hundredths of a kilogram
        qint64 priceCents; // per kilogram
        qint64 value;
    };
    std::vector<Item> items;
    qint64 total = 0;
    qint64 totalWeight = 0;
    int totalHeads = 0;
    for (int i = 0; i < itemCount; ++i) {
        // A partial shuffle: position i swaps with a random later one, so the items take distinct
        // species. The pool must hold at least three species.
        const int pick = m_random.between(i, static_cast<int>(pool.size()) - 1);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(pick)]);
        const DemoSpecies &species = *pool[static_cast<size_t>(i)];
        Item item{};
        item.species = species.id;
        item.heads = m_random.between(1, 40);
        // Weights are in hundredths of a kilogram. Example: 10 heads at 450.00 kg give 450000; at
        // 900 cents per kg the value is 450000 * 900 / 100 = 4050000 cents.
        const qint64 perHead = m_random.between(species.liveKgMin * 100, species.liveKgMax * 100);
        item.weight = perHead * item.heads;
        item.priceCents = m_random.between(species.livePriceMin, species.livePriceMax);
        if (deadWeight) {
            // Priced by carcass: about 53 % of the live weight, at a higher price per kg.
            item.weight = std::llround(static_cast<double>(item.weight) * (0.50 + 0.06 * m_random.uniform()));
            item.priceCents = std::llround(static_cast<double>(item.priceCents) * 1.88);
        }
        item.value = std::llround(static_cast<double>(item.weight) * item.priceCents / 100.0);
        total += item.value;
        totalWeight += item.weight;
        totalHeads += item.heads;
        items.push_back(item);
    }

    // The producer's invoices for the order.
    if (kind != Kind::NoProducerInvoice) {
        // 30 % of orders have two producer invoices with consecutive numbers, each carrying half
        // the total by integer division; NoProducerInvoice writes none.
        const int count = m_random.chance(0.3) ? 2 : 1;
        const int first = m_random.between(1000, 999000);
        for (int n = 0; n < count; ++n)
            m_producerInvoice.run(++m_producerInvoiceId, order, first + n, "1", dateText(day.addDays(-1)),
                                  money(count == 1 ? total : total / 2));
    }

    // Reception the day before slaughter, its transit permits, and the lots in pens.
    const qint64 reception = ++m_receptionId;
    m_reception.run(reception, order, dateText(day.addDays(-1)));
    const int permits = m_random.chance(0.25) ? 2 : 1;
    const int firstPermit = m_random.between(100000, 990000);
    // Permits are dated two days before slaughter, and the first takes the remainder of the heads:
    // 25 heads on two permits give 13 and 12.
    for (int n = 0; n < permits; ++n)
        m_gta.run(++m_gtaId, reception, firstPermit + n, "A", dateText(day.addDays(-2)),
                  n == 0 ? totalHeads - totalHeads / permits * (permits - 1) : totalHeads / permits);
    for (const Item &item : items) {
        const qint64 received = ++m_receivedItemId;
        m_receivedItem.run(received, reception, item.species, item.heads);
        // Each received species gets one lot with a lot number counted across all plants and a pen
        // from 1 to 24, except for NotInPens.
        if (kind != Kind::NotInPens)
            m_lot.run(++m_lotId, received, ++m_lotNumber, m_random.between(1, 24), item.heads, dateText(day));
    }

    // The plant's entry invoice and its NF-e record.
    const qint64 nfe = ++m_nfeId;
    // The entry number advances per plant and is shared by the NF-e row, the access key and the
    // entry invoice.
    const int number = company.nextEntry++;
    // Key digits: a fixed prefix, the year and month of the day, the plant's CNPJ, a fixed block,
    // the number padded to nine digits, a 1 and eight random digits, all passed to TaxIds::nfeKey.
    const QString key = TaxIds::nfeKey(
        QStringLiteral("43") + day.toString(QStringLiteral("yyMM")) + company.cnpj + QStringLiteral("55001")
        + QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0')) + u'1' + m_random.digits(8));
    // A for normal, C for cancelled, D for denied; the same status goes to the entry invoice.
    const char *situacao = "A";
    if (kind == Kind::NfeCancelled)
        situacao = "C";
    else if (kind == Kind::NfeDenied)
        situacao = "D";
    m_nfe.run(nfe, company.code, number, key, issuedText, situacao);
    const qint64 entry = ++m_entryId;
    // The entry invoice is issued at issuedText and entered on the slaughter day, with the sum of
    // item values as its total.
    m_entry.run(entry, QString::number(number), nfe, company.code, producer->code, issuedText, dateText(day),
                money(total), situacao);
    for (const Item &item : items)
        m_item.run(++m_itemId, entry, item.species, item.heads, money(item.weight), money(item.priceCents),
                   money(item.value));

    // The settlement is dated two days after slaughter, over the total weight and value. It links
    // the entry, the order and the property, and is flagged cancelled only for
    // SettlementCancelled.
    m_settlement.run(++m_settlementId, entry, order, property.id, dateText(day.addDays(2)), money(totalWeight),
                     money(total), kind == Kind::SettlementCancelled ? 1 : 0);
    return itemCount;
}

} // namespace agregar::standin
