/*
 * Fixed tables for generating demo data. Each accessor builds its vector once, as a function-local
 * static, and returns a reference that stays valid for the rest of the program. The rows link by
 * number: products and species carry an agregarCode that should match a code in agregarCodes,
 * where 0 means no code. A product's kind is one of the CutKind values cast to int. The strings
 * are UTF-8 literals with accents, so the source must be compiled as UTF-8.
 */
#include "DemoCatalog.h"

#include "DemoModel.h"

namespace agregar::standin {

namespace {
// These int copies let the product rows below fill the int kind field without casting in every
// row.
constexpr int kCarcass = static_cast<int>(CutKind::Carcass);
constexpr int kCut = static_cast<int>(CutKind::Cut);
constexpr int kOffal = static_cast<int>(CutKind::Offal);
} // namespace

// cattleRegion marks cities where producers live. The others are only for customers and similar
// rows.
const std::vector<DemoCatalog::City> &DemoCatalog::cities()
{
    // The postal codes are eight-digit strings, so a leading zero survives, as in the São Paulo
    // entry "01001000".
    static const std::vector<City> list{
        {"SANTA ROSA", "RS", "98780000", true},
        {"SÃO GABRIEL", "RS", "97300000", true},
        {"PELOTAS", "RS", "96010000", false},
        {"PASSO FUNDO", "RS", "99010000", false},
        {"SANTANA DO LIVRAMENTO", "RS", "97570000", true},
        {"BAGÉ", "RS", "96400000", true},
        {"CRUZ ALTA", "RS", "98005000", true},
        {"PORTO ALEGRE", "RS", "90010000", false},
        {"CAXIAS DO SUL", "RS", "95010000", false},
        {"SANTA MARIA", "RS", "97010000", false},
        {"IJUÍ", "RS", "98700000", true},
        {"URUGUAIANA", "RS", "97500000", true},
        {"ALEGRETE", "RS", "97541000", true},
        {"DOM PEDRITO", "RS", "96450000", true},
        {"SANTO ÂNGELO", "RS", "98801000", true},
        {"ERECHIM", "RS", "99700000", false},
        {"RIO GRANDE", "RS", "96200000", false},
        {"CANOAS", "RS", "92010000", false},
        {"LAJEADO", "RS", "95900000", false},
        {"QUARAÍ", "RS", "97560000", true},
        {"ROSÁRIO DO SUL", "RS", "97590000", true},
        {"LAVRAS DO SUL", "RS", "97390000", true},
        {"ACEGUÁ", "RS", "96445000", true},
        {"JÚLIO DE CASTILHOS", "RS", "98130000", true},
        {"TUPANCIRETÃ", "RS", "98170000", true},
        {"SÃO BORJA", "RS", "97670000", true},
        {"ITAQUI", "RS", "97650000", true},
        {"CACHOEIRA DO SUL", "RS", "96501000", true},
        {"VACARIA", "RS", "95200000", true},
        {"TRÊS PASSOS", "RS", "98600000", true},
        {"LAGES", "SC", "88501000", true},
        {"CAMPOS NOVOS", "SC", "89620000", true},
        {"SÃO JOAQUIM", "SC", "88600000", true},
        {"CHAPECÓ", "SC", "89801000", false},
        {"FLORIANÓPOLIS", "SC", "88010000", false},
        {"JOINVILLE", "SC", "89201000", false},
        {"CURITIBA", "PR", "80010000", false},
        {"CASCAVEL", "PR", "85801000", false},
        {"LONDRINA", "PR", "86010000", false},
        {"SÃO PAULO", "SP", "01001000", false},
        {"CAMPINAS", "SP", "13010000", false},
    };
    return list;
}

const std::vector<DemoCatalog::ForeignCity> &DemoCatalog::foreignCities()
{
    // Foreign cities pair a city with a buyer name and have no state or postal code.
    static const std::vector<ForeignCity> list{
        {"MONTEVIDEO", "FRIGORÍFICO RIO DE LA PLATA S.A."},
        {"HONG KONG", "HONG KONG PRIME MEATS TRADING LTD"},
        {"SANTIAGO", "DISTRIBUIDORA DE CARNES ANDINA SPA"},
        {"SHANGHAI", "SHANGHAI ORIENT FOOD IMPORT CO LTD"},
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::menNames()
{
    // The men's and women's given names are separate lists, so a caller can pick a name that
    // matches a sexo.
    static const std::vector<const char *> list{
        "JOÃO",   "JOSÉ",    "ANTÔNIO", "CARLOS",  "PAULO",    "LUIZ",    "PEDRO", "FRANCISCO", "MARCOS",  "RAFAEL",
        "DANIEL", "MARCELO", "BRUNO",   "EDUARDO", "FERNANDO", "GUSTAVO", "ANDRÉ", "SÉRGIO",    "RICARDO", "JORGE",
        "VALDIR", "ADEMIR",  "OLÍVIO",  "DARCI",   "NELSON",   "JÚLIO",   "ÉDSON", "ALCEU",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::womenNames()
{
    static const std::vector<const char *> list{
        "MARIA",  "ANA",  "CLÁUDIA", "LÚCIA",     "FERNANDA",  "PATRÍCIA", "SANDRA",
        "MÁRCIA", "VERA", "ELISA",   "ROSÂNGELA", "TERESINHA", "GISELE",   "INÊS",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::surnames()
{
    static const std::vector<const char *> list{
        "SILVA",    "SANTOS",   "OLIVEIRA",  "SOUZA",     "PEREIRA",  "LIMA",    "FERREIRA", "COSTA",  "RODRIGUES",
        "ALMEIDA",  "MACHADO",  "SCHNEIDER", "MÜLLER",    "WEBER",    "BECKER",  "SCHMIDT",  "ROSSI",  "FAGUNDES",
        "BORGES",   "MEDEIROS", "CARVALHO",  "DORNELLES", "SIQUEIRA", "BRUM",    "FLORES",   "VARGAS", "MOREIRA",
        "TEIXEIRA", "NUNES",    "ÁVILA",     "GONÇALVES", "PRESTES",  "RIBEIRO", "CHAVES",   "LEMOS",  "AZAMBUJA",
        "OSÓRIO",   "TAVARES",  "BRASIL",    "CAMARGO",   "PORTO",    "SIMÕES",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::shopKinds()
{
    // Some entries repeat, such as "AÇOUGUE" and "CASA DE CARNES". Any pick by index counts each
    // copy separately, so repeated kinds come up more often.
    static const std::vector<const char *> list{
        "AÇOUGUE",           "CASA DE CARNES",        "SUPERMERCADO",
        "MERCADO",           "MINIMERCADO",           "DISTRIBUIDORA DE CARNES",
        "CHURRASCARIA",      "RESTAURANTE",           "COMERCIAL DE ALIMENTOS",
        "ATACADO DE CARNES", "FRIGORÍFICO E AÇOUGUE", "CASA DE CARNES",
        "AÇOUGUE",           "SUPERMERCADOS",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::shopNames()
{
    static const std::vector<const char *> list{
        "BOM GOSTO",     "DO GAÚCHO",  "SÃO JOSÉ", "PAMPA",     "FRONTEIRA",   "MISSÕES",
        "SERRA",         "DA PRAÇA",   "CENTRAL",  "PROGRESSO", "SANTA LÚCIA", "BOA VISTA",
        "NOVA ERA",      "DO POVO",    "ESTRELA",  "TRADIÇÃO",  "QUERÊNCIA",   "COXILHA",
        "GALPÃO",        "DO VALE",    "PIONEIRO", "UNIÃO",     "SÃO JORGE",   "SÃO CRISTÓVÃO",
        "SANTO ANTÔNIO", "BELA VISTA", "MODELO",   "FAMÍLIA",   "CHIMARRÃO",   "PORTEIRA",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::companySuffixes()
{
    // "LTDA" appears three times out of seven entries, and "LTDA - ME" is a separate entry. A
    // uniform pick by index therefore weights LTDA.
    static const std::vector<const char *> list{"LTDA", "LTDA", "LTDA", "EIRELI", "ME", "S.A.", "LTDA - ME"};
    return list;
}

const std::vector<const char *> &DemoCatalog::farmNames()
{
    static const std::vector<const char *> list{
        "FAZENDA SANTA CLARA",   "ESTÂNCIA SÃO PEDRO",   "GRANJA BOA ESPERANÇA",   "FAZENDA DO SALSO",
        "ESTÂNCIA TRÊS MARIAS",  "FAZENDA SANTA HELENA", "ESTÂNCIA DO CERRO",      "FAZENDA CAVERÁ",
        "CABANHA DAS PALMEIRAS", "FAZENDA SÃO JOÃO",     "ESTÂNCIA DO IBICUÍ",     "FAZENDA LAGOA BONITA",
        "ESTÂNCIA DO JAGUARI",   "FAZENDA CAPÃO ALTO",   "ESTÂNCIA SÃO MIGUEL",    "FAZENDA DAS ALMAS",
        "CABANHA DO PAMPA",      "SÍTIO SANGA FUNDA",    "ESTÂNCIA SANTA CECÍLIA", "FAZENDA BOM RETIRO",
        "ESTÂNCIA DO BATOVI",
    };
    return list;
}

const std::vector<const char *> &DemoCatalog::streets()
{
    static const std::vector<const char *> list{
        "AV. RIO BRANCO",     "RUA DUQUE DE CAXIAS",    "RUA SETE DE SETEMBRO", "AV. BRASIL",
        "RUA GENERAL OSÓRIO", "RUA BENTO GONÇALVES",    "RUA ANDRADE NEVES",    "AV. FARRAPOS",
        "RUA TIRADENTES",     "RUA JÚLIO DE CASTILHOS",
    };
    return list;
}

const std::vector<DemoCatalog::AgregarCode> &DemoCatalog::agregarCodes()
{
    // Codes, rates and reference prices as the state's table lists them (made up).
    static const std::vector<AgregarCode> list{
        {100101, "BOI GORDO PARA ABATE", "BOVINO", "GADO EM PÉ", 12.00, "MACHO", 12.45},
        {100102, "VACA GORDA PARA ABATE", "BOVINO", "GADO EM PÉ", 12.00, "FÊMEA", 11.20},
        {100103, "NOVILHO PARA ABATE", "BOVINO", "GADO EM PÉ", 12.00, "MACHO", 12.60},
        {100104, "NOVILHA PARA ABATE", "BOVINO", "GADO EM PÉ", 12.00, "FÊMEA", 11.85},
        {100105, "TERNEIRO(A)", "BOVINO", "GADO EM PÉ", 12.00, "AMBOS", 14.60},
        {200101, "CARCAÇA BOVINA", "BOVINO", "CARCAÇA", 12.00, "AMBOS", 21.50},
        {200102, "QUARTO TRASEIRO BOVINO", "BOVINO", "CARCAÇA", 12.00, "AMBOS", 25.90},
        {200103, "QUARTO DIANTEIRO BOVINO", "BOVINO", "CARCAÇA", 12.00, "AMBOS", 19.40},
        {300101, "ACÉM", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 27.00},
        {300102, "PALETA", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 28.50},
        {300103, "PEITO", "BOVINO", "CARNE COM OSSO", 17.00, "AMBOS", 23.90},
        {300104, "PESCOÇO", "BOVINO", "CARNE COM OSSO", 17.00, "AMBOS", 18.90},
        {300105, "PICANHA", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 76.00},
        {300106, "ALCATRA", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 47.50},
        {300107, "CONTRAFILÉ", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 50.90},
        {300108, "FILÉ MIGNON", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 86.00},
        {300109, "MAMINHA", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 44.90},
        {300110, "FRALDINHA", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 42.90},
        {300111, "COXÃO MOLE", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 40.90},
        {300112, "COXÃO DURO", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 36.90},
        {300113, "PATINHO", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 37.90},
        {300114, "LAGARTO", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 37.90},
        {300115, "MÚSCULO", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 27.50},
        {300116, "COSTELA", "BOVINO", "CARNE COM OSSO", 17.00, "AMBOS", 23.50},
        {300117, "CUPIM", "BOVINO", "CARNE SEM OSSO", 17.00, "AMBOS", 34.90},
        {400101, "FÍGADO", "BOVINO", "MIÚDOS", 17.00, "AMBOS", 13.90},
        {400102, "LÍNGUA", "BOVINO", "MIÚDOS", 17.00, "AMBOS", 21.90},
        {400103, "RABADA", "BOVINO", "MIÚDOS", 17.00, "AMBOS", 27.90},
        {400104, "MOCOTÓ", "BOVINO", "MIÚDOS", 17.00, "AMBOS", 11.90},
        {400105, "MIÚDOS DIVERSOS", "BOVINO", "MIÚDOS", 17.00, "AMBOS", 8.90},
        // Further rows of the state's table that this plant does not use.
        {500101, "CARCAÇA OVINA", "OVINO", "CARCAÇA", 12.00, "AMBOS", 29.90},
        {500102, "PERNIL OVINO", "OVINO", "CARNE COM OSSO", 17.00, "AMBOS", 45.00},
        {600101, "CARCAÇA BUBALINA", "BUBALINO", "CARCAÇA", 12.00, "AMBOS", 19.90},
        {100106, "TOURO PARA ABATE", "BOVINO", "GADO EM PÉ", 12.00, "MACHO", 11.40},
    };
    return list;
}

const std::vector<DemoCatalog::Product> &DemoCatalog::products()
{
    // priceCents holds the price in hundredths: 2190 for product 101 is 21.90, next to its code
    // 200101's pauta of 21.50. The kind and agregarCode of each row are set by hand and must agree
    // with the tipo of the matching code row.
    static const std::vector<Product> list{
        {"101", "CARCAÇA BOVINA RESFRIADA", 2190, kCarcass, 200101},
        {"102", "TRASEIRO BOVINO RESFRIADO", 2650, kCarcass, 200102},
        {"103", "DIANTEIRO BOVINO RESFRIADO", 1980, kCarcass, 200103},
        {"110", "ACÉM BOVINO RESFRIADO", 2790, kCut, 300101},
        {"111", "PALETA BOVINA RESFRIADA", 2950, kCut, 300102},
        {"112", "PEITO BOVINO RESFRIADO", 2490, kCut, 300103},
        {"113", "PESCOÇO BOVINO RESFRIADO", 1990, kCut, 300104},
        {"120", "PICANHA BOVINA RESFRIADA", 7990, kCut, 300105},
        {"121", "ALCATRA BOVINA RESFRIADA", 4990, kCut, 300106},
        {"122", "CONTRAFILÉ BOVINO RESFRIADO", 5290, kCut, 300107},
        {"123", "FILÉ MIGNON BOVINO RESFRIADO", 8990, kCut, 300108},
        {"124", "MAMINHA BOVINA RESFRIADA", 4690, kCut, 300109},
        {"125", "FRALDINHA BOVINA RESFRIADA", 4490, kCut, 300110},
        {"126", "COXÃO MOLE BOVINO RESFRIADO", 4290, kCut, 300111},
        {"127", "COXÃO DURO BOVINO RESFRIADO", 3890, kCut, 300112},
        {"128", "PATINHO BOVINO RESFRIADO", 3990, kCut, 300113},
        {"129", "LAGARTO BOVINO RESFRIADO", 3990, kCut, 300114},
        {"130", "MÚSCULO BOVINO RESFRIADO", 2890, kCut, 300115},
        {"131", "COSTELA BOVINA RESFRIADA", 2490, kCut, 300116},
        {"132", "CUPIM BOVINO RESFRIADO", 3690, kCut, 300117},
        {"140", "FÍGADO BOVINO CONGELADO", 1490, kOffal, 400101},
        {"141", "LÍNGUA BOVINA CONGELADA", 2290, kOffal, 400102},
        {"142", "RABADA BOVINA CONGELADA", 2990, kOffal, 400103},
        {"143", "MOCOTÓ BOVINO CONGELADO", 1290, kOffal, 400104},
        {"144", "MIÚDOS BOVINOS CONGELADOS", 990, kOffal, 400105},
        // New in December: not yet mapped to an Agregar code.
        {"150", "CHARQUE BOVINO PONTA DE AGULHA", 4590, kCut, 0},
    };
    return list;
}

const std::vector<DemoCatalog::Species> &DemoCatalog::species()
{
    // Fields, in order: id, descricao, sexo, material, materialName, productCode, agregarCode,
    // liveKg range, livePrice range, december. For ids 1 to 5 the productCode is the material
    // number as text and the agregarCode is a GADO EM PÉ code. TOURO has neither, even though the
    // code table lists a TOURO row, and it is the only row with december set.
    static const std::vector<Species> list{
        {1, "BOI", "M", 1001, "BOI GORDO P/ ABATE", "1001", 100101, 430, 540, 1190, 1320, false},
        {2, "VACA", "F", 1002, "VACA GORDA P/ ABATE", "1002", 100102, 380, 480, 1060, 1180, false},
        {3, "NOVILHO", "M", 1003, "NOVILHO P/ ABATE", "1003", 100103, 340, 440, 1210, 1310, false},
        {4, "NOVILHA", "F", 1004, "NOVILHA P/ ABATE", "1004", 100104, 300, 400, 1140, 1240, false},
        {5, "TERNEIRO", "M", 1005, "TERNEIRO(A) P/ ABATE", "1005", 100105, 160, 240, 1380, 1560, false},
        // First received in December; the plant has no product for its material yet.
        {6, "TOURO", "M", 1006, "TOURO P/ ABATE", nullptr, 0, 600, 820, 1080, 1160, true},
    };
    return list;
}

} // namespace agregar::standin
