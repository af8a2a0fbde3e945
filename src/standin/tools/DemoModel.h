#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace agregar::standin {

// What the demo's registry wrote and the movements refer to.

struct DemoCompany
{
    int code = 0;
    QString cnpj;
    double share = 0;  // part of the month's volume
    int nextSale = 0;  // next sales invoice number
    int nextEntry = 0; // next entry invoice number
};

struct DemoCustomer
{
    qint64 code = 0;
    QString uf;
};

struct DemoProperty
{
    qint64 id = 0;
    bool inRs = true;
};

struct DemoProducer
{
    qint64 code = 0;
    std::vector<DemoProperty> properties;
};

enum class CutKind { Carcass, Cut, Offal };

struct DemoProduct
{
    qint64 sequencial = 0;
    int priceCents = 0; // per kilogram
    CutKind kind = CutKind::Cut;
};

struct DemoSpecies
{
    int id = 0;
    int liveKgMin = 0;
    int liveKgMax = 0;
    int livePriceMin = 0; // cents per kilogram, live weight
    int livePriceMax = 0;
};

struct DemoModel
{
    std::vector<DemoCompany> companies;         // the plants, with movements
    std::vector<DemoCustomer> customers;        // in Brazil
    std::vector<DemoCustomer> foreignCustomers; // uf EX
    qint64 partnerCustomer = 0;                 // customer who is also a producer
    std::vector<DemoProducer> producers;        // properties in RS (a few in SC)
    std::vector<DemoProducer> outsideProducers; // properties outside RS only
    qint64 partnerProducer = 0;
    std::vector<DemoProduct> products;         // sold every month, with Agregar codes
    std::vector<DemoProduct> decemberProducts; // new in December, without a code
    std::vector<DemoSpecies> species;          // received every month
    std::vector<DemoSpecies> decemberSpecies;  // its material has no product
};

// A month of movements: its business days and how much to write.
struct DemoMonth
{
    std::vector<QDate> days;
    int billingRows = 0; // about this many sales item rows, all plants together
    int cattleItems = 0; // about this many species items
    bool december = false;
};

} // namespace agregar::standin
