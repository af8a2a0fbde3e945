/*
 * Appends mod-11 check digits to digit strings. CNPJ and CPF get two, the second computed over the
 * base plus the first, while the RS registration and the NF-e key get one.
 */
#include "TaxIds.h"

namespace agregar::standin {

int TaxIds::mod11(QStringView digits, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    // Example: "12" with weights 3 and 2 sums 7, giving 11 - 7 = 4.
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

QString TaxIds::cnpj(QStringView base12)
{
    QString out = base12.toString();
    out += QChar(u'0' + mod11(out, 9));
    out += QChar(u'0' + mod11(out, 9));
    return out;
}

QString TaxIds::cpf(QStringView base9)
{
    QString out = base9.toString();
    out += QChar(u'0' + mod11(out, 11));
    out += QChar(u'0' + mod11(out, 11));
    return out;
}

QString TaxIds::inscricaoRs(QStringView base9)
{
    return base9.toString() + QChar(u'0' + mod11(base9, 9));
}

QString TaxIds::nfeKey(QStringView base43)
{
    return base43.toString() + QChar(u'0' + mod11(base43, 9));
}

} // namespace agregar::standin
