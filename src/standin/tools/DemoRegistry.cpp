/*
 * Writes the demo's registry and returns a DemoModel holding the codes and ids the movement
 * writers refer to. write runs the steps in a fixed order that later steps rely on. writeCities
 * fills the lists of cattle cities that writeProducers draws from, and writeProducers gives its
 * partner the customer code that follows the last foreign customer from writeCustomers. The
 * helpers build names, tax ids, state registrations and addresses from DemoCatalog lists and
 * DemoRandom draws, and m_cnpjRoots keeps every CNPJ root distinct across plants, customers and
 * producers. Every draw goes through the one DemoRandom, so changing the order of calls changes
 * the data written.
 */
#include "DemoRegistry.h"

#include "DemoCatalog.h"
#include "DemoRandom.h"
#include "TaxIds.h"
#include "standin/SqliteStatement.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

// Catalog texts are UTF-8 byte strings, converted here.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Customers and producers grow with scale: scale 4 writes 250 customers and 160 regular producers,
// plus the foreign customers and the partner.
DemoModel DemoRegistry::write(int scale)
{
    DemoModel model;
    writeCities();
    writeCompanies(model);
    writeProducts(model);
    writeCustomers(model, 150 + 25 * scale);
    writeProducers(model, 120 + 10 * scale);
    return model;
}

void DemoRegistry::writeCities()
{
    SqliteStatement city(m_db, "INSERT INTO vanto_fin.cidade (id_cidade, nome, uf) VALUES (?, ?, ?)");
    SqliteStatement cep(m_db,
                        "INSERT INTO vanto_fin.cep (cep, codigo_cidade, logradouro, bairro) "
                        "VALUES (?, ?, ?, ?)");
    const auto &cities = DemoCatalog::cities();
    for (size_t i = 0; i < cities.size(); ++i) {
        // City ids step by three from 4301 (4301, 4304, 4307 …), and each city gets one rural CEP
        // row.
        const qint64 id = 4300 + static_cast<qint64>(i) * 3 + 1;
        m_cityIds.push_back(id);
        city.run(id, cities[i].name, cities[i].uf);
        cep.run(cities[i].cep, id, "ÁREA RURAL", "INTERIOR");
        // Cattle-region cities are recorded by catalog index, split into RS and outside RS;
        // producers are placed only in these.
        if (cities[i].cattleRegion)
            (QLatin1String(cities[i].uf) == QLatin1String("RS") ? m_cattleCities : m_outsideCities)
                .push_back(static_cast<int>(i));
    }
}

QString DemoRegistry::newCnpj()
{
    // Distinct company roots, each with its head office branch 0001.
    QString root;
    // The root is eight digits with a nonzero first one. A root already used is drawn again, and
    // every root is remembered, so each call returns a new CNPJ built by TaxIds::cnpj from the
    // root and branch 0001.
    do {
        root = QString::number(m_random.between(1, 9)) + m_random.digits(7);
    } while (m_cnpjRoots.contains(root));
    m_cnpjRoots.insert(root);
    return TaxIds::cnpj(root + QStringLiteral("0001"));
}

QString DemoRegistry::newCpf()
{
    QString base;
    do {
        // Draws nine digits and rejects a run of one digit: "222222222" counts 9 of its first
        // digit and is drawn again.
        base = m_random.digits(9);
    } while (base.count(base[0]) == base.size()); // 111.111.111-xx and the like are invalid
    return TaxIds::cpf(base);
}

// Returns a state registration as typed by hand. Persons are exempt 70 % of the time and companies
// 4 %; exemptions come in spelling and spacing variants, half of them plain "ISENTO". SC, PR and
// SP get their own digit layouts, and any other uf gets an RS number.
QString DemoRegistry::typedRegistration(const QString &uf, bool person)
{
    if (person ? m_random.chance(0.7) : m_random.chance(0.04)) {
        static const char *const exempt[] = {"ISENTO", "ISENTO", "ISENTO", " ISENTO ", "ISENTO ", "Isento"};
        return utf8(m_random.pick(exempt));
    }
    if (uf == QLatin1String("SC")) {
        const QString d = m_random.digits(9);
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6);
    }
    if (uf == QLatin1String("PR")) {
        const QString d = m_random.digits(10);
        return d.left(8) + u'-' + d.mid(8);
    }
    if (uf == QLatin1String("SP")) {
        const QString d = m_random.digits(12);
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'.' + d.mid(9);
    }
    // Rio Grande do Sul: 3 digits of the municipality, 7 more, written 096/1234567.
    const QString d = TaxIds::inscricaoRs(QStringLiteral("%1").arg(m_random.between(1, 467), 3, 10, QLatin1Char('0'))
                                          + m_random.digits(6));
    // RS numbers take five formats with fixed odds: 55 % a slash after the first three digits, 20
    // % bare digits, 10 % a dot there, 8 % two dashes, 7 % slash, dot and dash.
    const int form = m_random.between(0, 99);
    if (form < 55)
        return d.left(3) + u'/' + d.mid(3);
    if (form < 75)
        return d;
    if (form < 85)
        return d.left(3) + u'.' + d.mid(3);
    if (form < 93)
        return d.left(3) + u'-' + d.mid(3, 6) + u'-' + d.mid(9);
    return d.left(3) + u'/' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

QString DemoRegistry::personName()
{
    // Given names come from the men's list 75 % of the time. A second given name is added 40 % of
    // the time if it differs from the first, 30 % get DA or DOS, and two surnames follow, which
    // may repeat.
    const auto &first = m_random.chance(0.75) ? DemoCatalog::menNames() : DemoCatalog::womenNames();
    QString name = utf8(m_random.pick(first));
    if (m_random.chance(0.4)) {
        const QString second = utf8(m_random.pick(first));
        if (second != name)
            name += u' ' + second;
    }
    if (m_random.chance(0.3))
        name += m_random.chance(0.5) ? QStringLiteral(" DA") : QStringLiteral(" DOS");
    name += u' ' + utf8(m_random.pick(DemoCatalog::surnames()));
    name += u' ' + utf8(m_random.pick(DemoCatalog::surnames()));
    return name;
}

QString DemoRegistry::shopName(QString &fantasy)
{
    // Fills fantasy with a shop kind and then either IRMÃOS and a surname (20 %) or a shop name;
    // the legal name returned is fantasy plus a company suffix.
    fantasy = utf8(m_random.pick(DemoCatalog::shopKinds())) + u' ';
    if (m_random.chance(0.2))
        fantasy += QStringLiteral("IRMÃOS ") + utf8(m_random.pick(DemoCatalog::surnames()));
    else
        fantasy += utf8(m_random.pick(DemoCatalog::shopNames()));
    return fantasy + u' ' + utf8(m_random.pick(DemoCatalog::companySuffixes()));
}

QString DemoRegistry::address()
{
    return utf8(m_random.pick(DemoCatalog::streets())) + QStringLiteral(", ")
        + QString::number(m_random.between(10, 3900));
}

QByteArray DemoRegistry::logo(int red, int green, int blue)
{
    // A 120 by 48 white image with a coloured block on the left and a thin stripe to its right.
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool band = y >= 8 && y < 40 && x >= 4 && x < 44;
            const bool stripe = y >= 30 && y < 34 && x >= 50 && x < 116;
            if (band || stripe)
                image.setPixel(x, y, qRgb(red, green, blue));
        }
    }
    // The image is saved as BMP into an in-memory buffer, and its file bytes become the logo blob.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Writes three companies. Only those with a parameters row enter model.companies and get
// movements, so the third is registered but never invoiced.
void DemoRegistry::writeCompanies(DemoModel &model)
{
    struct Plant
    {
        int code;
        const char *name;
        const char *fantasy;
        int city;        // index in DemoCatalog::cities()
        bool parameters; // only plants with a parameters row can be chosen in the windows
        double share;
        int firstSale;
        int firstEntry;
        bool logo;
    };
    const Plant plants[] = {
        {1, "FRIGORÍFICO SANTA ROSA LTDA", "FRIGOSANTA", 0, true, 0.6, 24501, 3101, true},
        {2, "FRIGORÍFICO PAMPA GAÚCHO S.A.", "PAMPA CARNES", 1, true, 0.4, 10201, 801, false},
        {3, "SANTA ROSA DISTRIBUIDORA DE CARNES LTDA", "SR CARNES POA", 7, false, 0, 0, 0, false},
    };
    SqliteStatement company(m_db,
                            "INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, "
                            "inscricao_estadual, endereco, bairro, cep, cidade, uf, telefone, email, logotipo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SqliteStatement parameters(m_db, "INSERT INTO vanto_ven.parametros (codigo_empresa) VALUES (?)");
    for (const Plant &plant : plants) {
        // City indices 0, 1 and 7 require the catalog to hold at least eight cities.
        const auto &city = DemoCatalog::cities()[static_cast<size_t>(plant.city)];
        const QString cnpj = newCnpj();
        const QString ie = TaxIds::inscricaoRs(
            QStringLiteral("%1").arg(m_random.between(1, 467), 3, 10, QLatin1Char('0')) + m_random.digits(6));
        // Binds by a running index that must match the thirteen placeholders in order. step and
        // reset are called by hand because the logo is bound as a blob or NULL.
        int index = 0;
        company.bind(++index, plant.code);
        company.bind(++index, plant.name);
        company.bind(++index, plant.fantasy);
        company.bind(++index, cnpj);
        company.bind(++index, ie.left(3) + u'/' + ie.mid(3));
        company.bind(
            ++index,
            QStringLiteral("RODOVIA BR-%1, KM %2").arg(m_random.between(200, 499)).arg(m_random.between(1, 600)));
        company.bind(++index, "DISTRITO INDUSTRIAL");
        company.bind(++index, city.cep);
        company.bind(++index, city.name);
        company.bind(++index, city.uf);
        company.bind(++index, QStringLiteral("(55) 3%1-%2").arg(m_random.digits(3), m_random.digits(4)));
        company.bind(++index,
                     QStringLiteral("fiscal@%1.com.br").arg(QString::fromUtf8(plant.fantasy).toLower().remove(u' ')));
        if (plant.logo)
            company.bindBlob(++index, logo(150, 20, 30));
        else
            company.bind(++index, nullptr);
        company.step();
        company.reset();
        if (plant.parameters) {
            parameters.run(plant.code);
            // The model keeps the plant's share and its first sale and entry numbers, which the
            // movement writers advance.
            model.companies.push_back({plant.code, cnpj, plant.share, plant.firstSale, plant.firstEntry});
        }
    }
}

void DemoRegistry::writeProducts(DemoModel &model)
{
    SqliteStatement agregar(m_db,
                            "INSERT INTO vanto_ven.produto_agregar (codigo_agregar, descricao, "
                            "especie, tipo, aliquota, sexo, pauta) VALUES (?, ?, ?, ?, ?, ?, ?)");
    QHash<int, qint64> idOfCode;
    for (const auto &code : DemoCatalog::agregarCodes()) {
        agregar.run(code.code, code.descricao, code.especie, code.tipo, code.aliquota, code.sexo, code.pauta);
        // Remembers each code's row id so products can point at it; agregarId maps code 0 to NULL.
        idOfCode.insert(code.code, sqlite3_last_insert_rowid(m_db));
    }
    const auto agregarId = [&](int code) -> std::optional<qint64> {
        if (code == 0)
            return std::nullopt;
        return idOfCode.value(code);
    };

    SqliteStatement product(m_db,
                            "INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, "
                            "descricao, unidade, codigo_material, id_produto_agregar) "
                            "VALUES (?, ?, ?, 'KG', ?, ?)");
    // One sequencial counter numbers both the catalog products and the products of species
    // materials, so they form one run.
    qint64 sequencial = 0;
    for (const auto &p : DemoCatalog::products()) {
        product.run(++sequencial, p.code, p.descricao, nullptr, agregarId(p.agregarCode));
        // Products with an Agregar code are sold every month; those without one go to
        // decemberProducts.
        DemoProduct demo{sequencial, p.priceCents, static_cast<CutKind>(p.kind)};
        (p.agregarCode ? model.products : model.decemberProducts).push_back(demo);
    }

    SqliteStatement material(m_db,
                             "INSERT INTO vanto_mat.material (codigo_material, nome, unidade) "
                             "VALUES (?, ?, ?)");
    SqliteStatement species(m_db,
                            "INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao, "
                            "sexo, codigo_material_recebimento) VALUES (?, ?, ?, ?)");
    for (const auto &s : DemoCatalog::species()) {
        material.run(s.material, s.materialName, "KG");
        species.run(s.id, s.descricao, s.sexo, s.material);
        // A species with a product code also gets a product for its received material. One without
        // a product code leaves its material with no product. December species go to their own
        // list.
        if (s.productCode)
            product.run(++sequencial, s.productCode, s.materialName, s.material, agregarId(s.agregarCode));
        DemoSpecies demo{s.id, s.liveKgMin, s.liveKgMax, s.livePriceMin, s.livePriceMax};
        (s.december ? model.decemberSpecies : model.species).push_back(demo);
    }
    // Materials of the plant that are no cattle.
    material.run(2001, "SAL GROSSO", "KG");
    material.run(2002, "CAIXA PAPELÃO 20 KG", "UN");
    material.run(2003, "FILME PVC 40 CM", "RL");
}

void DemoRegistry::writeCustomers(DemoModel &model, int count)
{
    SqliteStatement customer(m_db,
                             "INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, nome_fantasia, tipo_pessoa, "
                             "cgc, inscricao_estadual, endereco, cep, cidade, uf, ativo) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto &cities = DemoCatalog::cities();
    std::vector<int> rs;
    std::vector<int> other;
    for (size_t i = 0; i < cities.size(); ++i)
        (QLatin1String(cities[i].uf) == QLatin1String("RS") ? rs : other).push_back(static_cast<int>(i));

    // The first customer code is 1001; foreign customers continue the same run.
    qint64 code = 1000;
    for (int i = 0; i < count; ++i) {
        // 82 % of customers are in RS cities, and 10 % are persons, who get a CPF and no trade
        // name.
        const int city = m_random.chance(0.82) ? m_random.pick(rs) : m_random.pick(other);
        const auto &c = cities[static_cast<size_t>(city)];
        const bool person = m_random.chance(0.1);
        QString fantasy;
        const QString name = person ? personName() : shopName(fantasy);
        const QString uf = QString::fromLatin1(c.uf);
        const QString taxId = person ? newCpf() : newCnpj();
        const QString registration = typedRegistration(uf, person);
        const QString street = address();
        // Every ninth customer has been deactivated since the demo's months, invoices and all.
        customer.run(++code, name, fantasy, person ? "F" : "J", taxId, registration, street, c.cep, c.name, c.uf,
                     i % 9 == 4 ? "N" : "S");
        // Deactivated customers stay in model.customers as well.
        model.customers.push_back({code, uf});
    }
    // Foreign customers have uf EX and no tax id, registration, street or CEP.
    for (const auto &foreign : DemoCatalog::foreignCities()) {
        customer.run(++code, foreign.buyer, nullptr, "J", nullptr, nullptr, nullptr, nullptr, foreign.name, "EX", "S");
        model.foreignCustomers.push_back({code, QStringLiteral("EX")});
    }
}

void DemoRegistry::writeProducers(DemoModel &model, int count)
{
    SqliteStatement producer(m_db,
                             "INSERT INTO vanto_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, "
                             "inscricao_estadual, endereco, cep, cidade, uf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SqliteStatement property(m_db,
                             "INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, codigo_fornecedor, nome, "
                             "cep, area_hectares) VALUES (?, ?, ?, ?, ?)");
    const auto &cities = DemoCatalog::cities();
    qint64 code = 5000;
    qint64 propertyId = 0;
    // Adds a rural property numbered from 1 with an area from 80.00 to 2500.00 hectares, and
    // records whether its CEP's city is in RS.
    const auto addProperty = [&](DemoProducer &p, int city) {
        const auto &c = cities[static_cast<size_t>(city)];
        property.run(++propertyId, p.code, utf8(m_random.pick(DemoCatalog::farmNames())), c.cep,
                     m_random.between(8000, 250000) / 100.0);
        p.properties.push_back({propertyId, QLatin1String(c.uf) == QLatin1String("RS")});
    };

    for (int i = 0; i < count; ++i) {
        // Indices 7, 32, 57 and so on become outside producers, 7 of them at count 160, each with
        // one property in a cattle city outside RS.
        const bool outside = i % 25 == 7; // a few producers raise their cattle in SC
        const int city = outside ? m_random.pick(m_outsideCities) : m_random.pick(m_cattleCities);
        const auto &c = cities[static_cast<size_t>(city)];
        const bool person = m_random.chance(0.7);
        QString name;
        if (person) {
            name = personName();
        } else {
            static const char *const kinds[] = {"AGROPECUÁRIA", "AGROPASTORIL", "CONDOMÍNIO RURAL", "AGRO"};
            static const char *const suffixes[] = {"LTDA", "S.A.", "LTDA"};
            name = utf8(m_random.pick(kinds));
            name += u' ' + utf8(m_random.pick(DemoCatalog::surnames()));
            name += u' ' + utf8(m_random.pick(suffixes));
        }
        DemoProducer p{++code, {}};
        const QString taxId = person ? newCpf() : newCnpj();
        const QString registration = typedRegistration(QString::fromLatin1(c.uf), false);
        producer.run(code, name, person ? "F" : "J", taxId, registration, "ESTRADA GERAL, S/N", c.cep, c.name, c.uf);
        addProperty(p, city);
        // A quarter of the other producers get a second property in an RS cattle city, which may
        // repeat the first.
        if (!outside && m_random.chance(0.25))
            addProperty(p, m_random.pick(m_cattleCities));
        (outside ? model.outsideProducers : model.producers).push_back(p);
    }

    // A partner who is both: a farming company that also runs a butcher's shop, in the
    // registry of customers and of suppliers under the same CNPJ.
    const auto &home = cities[1];
    // The same CNPJ and registration go into both the customer and the supplier registry.
    const QString cnpj = newCnpj();
    const QString ie = typedRegistration(QStringLiteral("RS"), false);
    const QString name = QStringLiteral("AGROPECUÁRIA E AÇOUGUE FAGUNDES LTDA");
    SqliteStatement customer(m_db,
                             "INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, nome_fantasia, tipo_pessoa, "
                             "cgc, inscricao_estadual, endereco, cep, cidade, uf) "
                             "VALUES (?, ?, ?, 'J', ?, ?, ?, ?, ?, 'RS')");
    // The customer code follows the last foreign customer, so writeCustomers must run first and
    // write at least one.
    const qint64 customerCode = model.foreignCustomers.back().code + 1;
    const QString street = address();
    customer.run(customerCode, name, QStringLiteral("AÇOUGUE FAGUNDES"), cnpj, ie, street, home.cep, home.name);
    model.partnerCustomer = customerCode;
    // The partner's producer code follows the loop's last one. Because it joins model.producers,
    // regular draws can pick it as well as the Partner kind.
    DemoProducer partner{++code, {}};
    producer.run(partner.code, name, "J", cnpj, ie, "ESTRADA DO BATOVI, KM 12", home.cep, home.name, home.uf);
    addProperty(partner, 1);
    model.partnerProducer = partner.code;
    model.producers.push_back(partner);
}

} // namespace agregar::standin
