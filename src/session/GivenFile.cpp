/*
 * Reads a file that GivenFileSystem has opened as a regular file, with its byte limit checked
 * before and during the read. Every refusal goes through message, so the role and shown path lead
 * the sentence. readIfThere does the work, read refuses a missing path, and checkRegular only
 * opens and drops the file.
 */
#include "GivenFile.h"

#include "Errors.h"
#include "GivenFileSystem.h"
#include "ShownPath.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace agregar {

namespace {

using Kind = GivenFileSystem::Kind;

QString bytes(qint64 count)
{
    // Brazilian grouping: 1048576 reads "1.048.576".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(count);
}

QString problemOf(const GivenFileSystem::Opening &opening)
{
    switch (opening.kind) {
    case Kind::Regular:
        // A regular file is no problem, so it yields empty text.
        break;
    case Kind::Missing:
        return QStringLiteral("não existe");
    case Kind::Folder:
        return QStringLiteral("é uma pasta");
    case Kind::Fifo:
        return QStringLiteral("não é um arquivo comum (é um FIFO)");
    case Kind::NamedPipe:
        return QStringLiteral("não é um arquivo comum (é um pipe nomeado)");
    case Kind::Socket:
        return QStringLiteral("não é um arquivo comum (é um socket)");
    case Kind::Device:
        return QStringLiteral("não é um arquivo comum (é um dispositivo)");
    case Kind::Other:
        return QStringLiteral("não é um arquivo comum");
    case Kind::Unreadable:
        return QStringLiteral("não pode ser lido: %1").arg(opening.failure);
    }
    return {};
}

} // namespace

GivenFile::GivenFile(const QString &role, const QString &path) : m_role(role), m_path(path)
{
}

QString GivenFile::message(const QString &problem) const
{
    return QStringLiteral("O arquivo %1 \"%2\" %3.").arg(m_role, shownPath(m_path), problem);
}

QByteArray GivenFile::read(qint64 limit) const
{
    if (std::optional<QByteArray> whole = readIfThere(limit))
        return *std::move(whole);
    throw FileError(message(problemOf({Kind::Missing, {}})));
}

std::optional<QByteArray> GivenFile::readIfThere(qint64 limit) const
{
    QFile file;
    const GivenFileSystem::Opening opening = GivenFileSystem::open(file, m_path);
    if (opening.kind == Kind::Missing)
        return std::nullopt;
    if (opening.kind != Kind::Regular)
        throw FileError(message(problemOf(opening)));
    const qint64 size = file.size();
    // A size already over the limit is refused before any byte is read.
    if (size > limit)
        throw FileError(message(QStringLiteral("tem %1 bytes; o limite é %2 bytes").arg(bytes(size), bytes(limit))));
    // One byte more than the limit tells a file that holds more than its size said (it
    // grew since, or it is one of /proc).
    QByteArray whole;
    while (whole.size() <= limit) {
        // Each request asks only for what is left up to limit + 1 bytes, so with the default limit
        // at most 1048577 bytes are ever held.
        const QByteArray part = file.read(limit + 1 - whole.size());
        // An empty part means end of file or an error, which the next check tells apart.
        if (part.isEmpty())
            break;
        whole.append(part);
    }
    if (file.error() != QFileDevice::NoError)
        throw FileError(message(QStringLiteral("não pode ser lido: %1").arg(file.errorString())));
    if (whole.size() > limit)
        throw FileError(message(QStringLiteral("passou do limite de %1 bytes durante a leitura").arg(bytes(limit))));
    return whole;
}

void GivenFile::checkRegular() const
{
    QFile file;
    const GivenFileSystem::Opening opening = GivenFileSystem::open(file, m_path);
    // A missing path is refused here too, as "não existe"; the QFile closes the opened file when
    // it leaves scope.
    if (opening.kind != Kind::Regular)
        throw FileError(message(problemOf(opening)));
}

} // namespace agregar
