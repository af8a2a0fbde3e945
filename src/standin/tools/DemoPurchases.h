#pragma once

#include "DemoModel.h"
#include "standin/SqliteStatement.h"

struct sqlite3;

namespace agregar::standin {

class DemoRandom;

// Writes a month of cattle purchases for every plant: purchase order, producer
// invoices, reception with its transit permits, lots in slaughter pens, the plant's
// entry invoice with its NF-e record and species items, and the settlement. Among them:
// a cancelled and a denied NF-e, a cancelled settlement, cattle from outside the state,
// an order without producer invoices, cattle not yet in pens, and an invoice issued at
// 10:00 on the month's last day.
class DemoPurchases
{
public:
    DemoPurchases(sqlite3 *db, DemoModel &model, DemoRandom &random);

    struct Counts
    {
        int invoices = 0;
        int items = 0;
    };
    Counts write(const DemoMonth &month);

private:
    enum class Kind {
        Normal,
        NfeCancelled,
        NfeDenied,
        SettlementCancelled,
        OutsideState,
        NoProducerInvoice,
        NotInPens,
        Partner
    };
    Kind kindFor(int index, int expected, bool showcase);
    int writeInvoice(DemoCompany &company, const QDate &day, bool lateOnLastDay, Kind kind, const DemoMonth &month);

    DemoModel &m_model;
    DemoRandom &m_random;
    SqliteStatement m_order;
    SqliteStatement m_producerInvoice;
    SqliteStatement m_reception;
    SqliteStatement m_gta;
    SqliteStatement m_receivedItem;
    SqliteStatement m_lot;
    SqliteStatement m_nfe;
    SqliteStatement m_entry;
    SqliteStatement m_item;
    SqliteStatement m_settlement;
    qint64 m_orderId = 0;
    qint64 m_producerInvoiceId = 0;
    qint64 m_receptionId = 0;
    qint64 m_gtaId = 0;
    qint64 m_receivedItemId = 0;
    qint64 m_lotId = 0;
    qint64 m_nfeId = 0;
    qint64 m_entryId = 0;
    qint64 m_itemId = 0;
    qint64 m_settlementId = 0;
    int m_lotNumber = 0;
};

} // namespace agregar::standin
