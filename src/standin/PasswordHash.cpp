/*
 * Makes random salts, salted SHA-256 digests and random passwords, all as hex or text; matches
 * rebuilds the digest from the stored salt and compares it with the stored hex, every byte of it.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace agregar::standin {

QByteArray PasswordHash::newSalt()
{
    // Sixteen random bytes become a 32-character hex salt, and hash reads that hex text, not the
    // raw bytes, ahead of the password.
    QByteArray bytes(16, '\0');
    auto *generator = QRandomGenerator::system();
    for (char &b : bytes)
        b = static_cast<char>(generator->bounded(256));
    return bytes.toHex();
}

QByteArray PasswordHash::hash(const QByteArray &salt, const QString &password)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(salt);
    sha.addData(password.toUtf8());
    return sha.result().toHex();
}

bool PasswordHash::matches(const QByteArray &salt, const QByteArray &stored, const QString &password)
{
    const QByteArray computed = hash(salt, password);
    // An empty stored hash never matches, and a stored hash of another length fails before any
    // byte is compared.
    if (computed.size() != stored.size() || stored.isEmpty())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < computed.size(); ++i)
        difference |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    return difference == 0;
}

QString PasswordHash::random(int length, QStringView alphabet)
{
    QString out;
    out.reserve(length);
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        out += alphabet[generator->bounded(static_cast<int>(alphabet.size()))];
    return out;
}

} // namespace agregar::standin
