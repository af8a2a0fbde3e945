/*
 * Makes and recognises a run's temporary file names. random joins the prefix, six characters drawn
 * from 62 letters and digits, and the suffix, and matches accepts only that exact shape.
 */
#include "TemporaryName.h"

#include <QRandomGenerator>

#include <cctype>

namespace agregar::TemporaryName {

namespace {

constexpr QByteArrayView kPrefix(".agregar-");
constexpr QByteArrayView kSuffix(".tmp");
constexpr qsizetype kRandomChars = 6;

} // namespace

QByteArray random()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = kPrefix.toByteArray();
    for (qsizetype i = 0; i < kRandomChars; ++i)
        name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return name.append(kSuffix);
}

bool matches(QByteArrayView name)
{
    // Always 9 + 6 + 4 = 19 bytes, as in ".agregar-aB3x9Z.tmp".
    if (name.size() != kPrefix.size() + kRandomChars + kSuffix.size() || !name.startsWith(kPrefix)
        || !name.endsWith(kSuffix))
        return false;
    for (const char c : name.sliced(kPrefix.size(), kRandomChars)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace agregar::TemporaryName
