#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace agregar::test {

// A file's bytes; a text no test writes when it cannot be read (missing, a folder, ...).
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Makes or replaces a file with bytes; false when it could not be written whole.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace agregar::test
