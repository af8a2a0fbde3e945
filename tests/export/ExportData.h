#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// Rows of the host tables the export reads, inserted into the stand-in on the library's
// connection. base() lays down what every case shares; each case adds the invoices that
// show its behaviour.
namespace agregar::test::ExportData {

inline const QString kCepRS = QStringLiteral("98900000"); // Santa Rosa, RS
inline const QString kCepSC = QStringLiteral("89800000"); // Chapecó, SC

// Company 1; cities and postal codes in RS and SC; customer 1 and supplier 1 in RS;
// the material 3101 (BOI GORDO) of species 1 with its product 3101; the sold product 1
// (code 4001); both with Agregar code 101.
void base();

void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values);

void customer(int codigo, const QString &cgc, const QString &uf,
              const QString &razaoSocial = QStringLiteral("CLIENTE"));
void supplier(int codigo, const QString &cgc, const QString &razaoSocial = QStringLiteral("PRODUTOR"));
// A species received as a material; the material gets a product only when
// sequencialProduto is not null.
void species(int idEspecie, int codigoMaterial, const QString &nome, const QVariant &sequencialProduto,
             const QVariant &idProdutoAgregar);
void product(int sequencial, const QString &codigo, const QString &descricao, const QVariant &idProdutoAgregar);

struct Sale
{
    int item;       // id_item_nota
    QString numero; // numero_nota_fiscal
    QString data = QStringLiteral("2024-03-10 00:00:00");
    int cliente = 1;
    int produto = 1; // sequencial_produto
    QString situacao = QStringLiteral("F");
    QString situacaoNota = QStringLiteral("A");
    QString categoria = QStringLiteral("V");
    int cfop = 5101;
    double total = 1000; // valor_total_contabil (and valor_total_devolvido)
    double icms = 120;
};
void sale(const Sale &s);

struct Purchase
{
    int id;         // entry invoice, its electronic record, settlement, order
    QString numero; // nota_entrada
    QString data = QStringLiteral("2024-03-10 00:00:00");
    int fornecedor = 1;
    QString nfeSituacao = QStringLiteral("A");
    int cancelado = 0;
    QString cep = kCepRS;      // of the rural property
    QList<int> especies = {1}; // one item for each
    QList<int> notasProdutor = {501};
    QList<int> gtas = {}; // transit guides of cattle placed in pens
    int pesoMorto = 1;
    QString tipoAbate = QStringLiteral("N");
    double valorTotal = 10000;
};
void purchase(const Purchase &p);

} // namespace agregar::test::ExportData
