#pragma once

#include "DemoModel.h"
#include "standin/SqliteStatement.h"

struct sqlite3;

namespace agregar::standin {

class DemoRandom;

// Writes a month of sales invoices into the billing view, one row per item, for every
// plant: sales inside and outside the state, exports, returns, cancelled and denied
// invoices, an invoice with two operation codes, a freight item without product and an
// invoice issued at 10:00 on the month's last day.
class DemoSales
{
public:
    DemoSales(sqlite3 *db, DemoModel &model, DemoRandom &random);

    struct Counts
    {
        int invoices = 0;
        int rows = 0;
    };
    Counts write(const DemoMonth &month);

private:
    enum class Kind { Normal, Export, Cancelled, Denied, TwoOperations, Return, Partner, Freight };
    struct Invoice
    {
        DemoCompany *company = nullptr;
        QString number;
        QString date;
        qint64 customer = 0;
        QString uf;
        Kind kind = Kind::Normal;
    };

    void writeInvoice(const Invoice &invoice, const DemoMonth &month, Counts &counts);
    Kind kindFor(int index, int expected, bool showcase);
    const DemoCustomer &pickCustomer(bool insideRs);

    DemoModel &m_model;
    DemoRandom &m_random;
    SqliteStatement m_insert;
    qint64 m_nextInvoiceId = 0;
    qint64 m_nextItemId = 0;
};

} // namespace agregar::standin
