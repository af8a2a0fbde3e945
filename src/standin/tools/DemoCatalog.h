#pragma once

#include <vector>

namespace agregar::standin {

// Fixed lists behind the demo data: places, names, products and the Agregar code
// table of a beef plant in Rio Grande do Sul. Texts are UTF-8.
class DemoCatalog
{
public:
    struct City
    {
        const char *name;
        const char *uf;
        const char *cep;   // the city's general postal code
        bool cattleRegion; // producers live here
    };
    struct ForeignCity
    {
        const char *name;
        const char *buyer;
    };
    struct AgregarCode
    {
        int code;
        const char *descricao;
        const char *especie;
        const char *tipo;
        double aliquota;
        const char *sexo;
        double pauta;
    };
    struct Product
    {
        const char *code;
        const char *descricao;
        int priceCents;
        int kind;        // CutKind
        int agregarCode; // 0: none (new product)
    };
    struct Species
    {
        int id;
        const char *descricao;
        const char *sexo;
        int material;
        const char *materialName;
        const char *productCode; // nullptr: the plant has no product for it
        int agregarCode;
        int liveKgMin, liveKgMax, livePriceMin, livePriceMax;
        bool december; // received only in December
    };

    static const std::vector<City> &cities();
    static const std::vector<ForeignCity> &foreignCities();
    static const std::vector<const char *> &menNames();
    static const std::vector<const char *> &womenNames();
    static const std::vector<const char *> &surnames();
    static const std::vector<const char *> &shopKinds();
    static const std::vector<const char *> &shopNames();
    static const std::vector<const char *> &companySuffixes();
    static const std::vector<const char *> &farmNames();
    static const std::vector<const char *> &streets();
    static const std::vector<AgregarCode> &agregarCodes();
    static const std::vector<Product> &products();
    static const std::vector<Species> &species();
};

} // namespace agregar::standin
