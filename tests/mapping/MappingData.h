#pragma once

#include <QString>
#include <QStringList>

// Host rows for the mapping tests, on top of the export tests' base (company 1 with
// customer 1 and supplier 1 in RS; material 3101 BOI GORDO with its product 3101 and the
// sold product 1, code 4001 PICANHA, both on the Agregar row id 1, code 101).
namespace agregar::test::MappingData {

// The base, company 1's parameters row, the Agregar rows id 2 (code 300105, PICANHA)
// and id 3 (code 300106, ALCATRA), the sold product 2 (code 4002, ALCATRA, no code) and
// the material 3102 (VACA GORDA) without a product. In March 2024: product 1 sold
// twice, product 2 once, and one entry invoice receiving both materials.
void month();

// The product list rows of Q_Produtos for company 1 from d1 to d2, each as
// "sequencial|codigo|descricao|id|codigo_agregar|descricao_agregar" ("null" for null).
QStringList produtos(const QString &from = QStringLiteral("2024-03-01"),
                     const QString &to = QStringLiteral("2024-03-31"), const QString &filter = QString());

} // namespace agregar::test::MappingData
