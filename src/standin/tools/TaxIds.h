#pragma once

#include <QString>
#include <QStringView>

namespace agregar::standin {

// Brazilian tax identifiers with their check digits, for demo data: CNPJ (companies),
// CPF (persons), Rio Grande do Sul state registrations and NF-e access keys.
class TaxIds
{
public:
    // base: the first 12 digits (8 of the company, 4 of the branch); returns 14 digits.
    static QString cnpj(QStringView base12);
    // base: the first 9 digits; returns 11 digits.
    static QString cpf(QStringView base9);
    // base: the first 9 digits (3 of the municipality, 6 of the taxpayer); returns 10.
    static QString inscricaoRs(QStringView base9);
    // base: the first 43 digits; returns 44.
    static QString nfeKey(QStringView base43);

    // The mod-11 check digit over digits with weights that run from 2 at the right end
    // up to maxWeight and start again at 2: 11 - remainder, or 0 when that is 10 or 11.
    static int mod11(QStringView digits, int maxWeight);
};

} // namespace agregar::standin
