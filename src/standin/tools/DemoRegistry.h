#pragma once

#include "DemoModel.h"

#include <QSet>
#include <QString>

struct sqlite3;

namespace agregar::standin {

class DemoRandom;

// Writes the demo's registry: cities and postal codes, the plants and their parameters,
// the Agregar code table, products, materials and cattle species, customers, producers
// and their rural properties. Fills the model the movements draw from.
class DemoRegistry
{
public:
    DemoRegistry(sqlite3 *db, DemoRandom &random) : m_db(db), m_random(random) {}

    DemoModel write(int scale);

private:
    void writeCities();
    void writeCompanies(DemoModel &model);
    void writeProducts(DemoModel &model);
    void writeCustomers(DemoModel &model, int count);
    void writeProducers(DemoModel &model, int count);

    QString newCnpj();
    QString newCpf();
    // A state registration as people type it: several forms, some exempt ones.
    QString typedRegistration(const QString &uf, bool person);
    QString personName();
    // A shop's legal name; fantasy gets the name without the company type.
    QString shopName(QString &fantasy);
    QString address();
    // A logo as the host keeps it: a small bitmap.
    static QByteArray logo(int red, int green, int blue);

    sqlite3 *m_db;
    DemoRandom &m_random;
    std::vector<qint64> m_cityIds;    // index of DemoCatalog::cities() -> id_cidade
    std::vector<int> m_cattleCities;  // RS cities where producers live
    std::vector<int> m_outsideCities; // cattle cities outside RS
    QSet<QString> m_cnpjRoots;
};

} // namespace agregar::standin
