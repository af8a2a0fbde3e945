#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace agregar::standin {

// Passwords as the stand-in server keeps them: a random salt and the SHA-256 of salt
// and password, both in hex. Nothing else of a password is ever stored.
class PasswordHash
{
public:
    static QByteArray newSalt();
    static QByteArray hash(const QByteArray &salt, const QString &password);
    // Compares in constant time.
    static bool matches(const QByteArray &salt, const QByteArray &hash, const QString &password);

    // A password of length characters drawn from alphabet by the system's random source.
    static QString random(int length, QStringView alphabet);
};

} // namespace agregar::standin
