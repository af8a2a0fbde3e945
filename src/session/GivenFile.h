#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace agregar {

// A file a program is given to read (the connection block, the installation's settings,
// a stand-in's schema file): only a regular file, opened without waiting on whatever else
// the path may name (a FIFO without a writer, a device), and never read beyond a limit.
// Every refusal is a FileError that names the file by its role and path and says what is
// wrong with it: `O arquivo de conexão "/x/y.conn" não é um arquivo comum (é um FIFO).`
class GivenFile
{
public:
    // Far beyond any connection block or settings file, and small enough to hold.
    static constexpr qint64 kTextLimit = 1024 * 1024;

    // role completes "O arquivo ...": "de conexão", "de configurações".
    GivenFile(const QString &role, const QString &path);

    // The whole file, of at most limit bytes, even when it grows while being read.
    QByteArray read(qint64 limit = kTextLimit) const;
    // The same; nothing when the path names nothing (a link to nothing included).
    std::optional<QByteArray> readIfThere(qint64 limit = kTextLimit) const;
    // Refuses anything but a regular file, for a file another reader opens by its path
    // (the database engine).
    void checkRegular() const;

private:
    QString message(const QString &problem) const;

    QString m_role;
    QString m_path;
};

} // namespace agregar
