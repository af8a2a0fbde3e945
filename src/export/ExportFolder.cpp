#include "ExportFolder.h"

#include "FolderEntries.h"
#include "FolderLock.h"
#include "session/Errors.h"

#include <QDir>
#include <QRandomGenerator>

#include <cctype>

namespace agregar {

namespace {

// Temporary files are ".agregar-" + six letters or digits + ".tmp"; nothing else in the
// folder is ever removed as a leftover.
constexpr QByteArrayView kTmpPrefix(".agregar-");
constexpr QByteArrayView kTmpSuffix(".tmp");
constexpr qsizetype kTmpRandomChars = 6;

QByteArray randomTmpName()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = kTmpPrefix.toByteArray();
    for (qsizetype i = 0; i < kTmpRandomChars; ++i)
        name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return name.append(kTmpSuffix);
}

bool isTmpName(QByteArrayView name)
{
    if (name.size() != kTmpPrefix.size() + kTmpRandomChars + kTmpSuffix.size() || !name.startsWith(kTmpPrefix)
        || !name.endsWith(kTmpSuffix))
        return false;
    for (const char c : name.sliced(kTmpPrefix.size(), kTmpRandomChars)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

QString describe(EntryKind kind)
{
    switch (kind) {
    case EntryKind::SymbolicLink:
        return QStringLiteral("a symbolic link");
    case EntryKind::Folder:
        return QStringLiteral("a folder");
    default:
        return QStringLiteral("not a regular file");
    }
}

} // namespace

ExportFolder::ExportFolder(const QString &folder) : m_folder(folder), m_entries(std::make_unique<FolderEntries>(folder))
{
    m_lock = std::make_unique<FolderLock>(*m_entries);
    removeLeftovers();
}

ExportFolder::~ExportFolder()
{
    for (Temporary &temporary : m_temporaries) {
        temporary.file.reset();
        if (!temporary.movedIn)
            m_entries->discard(temporary.tmpName);
    }
    m_lock.reset();
}

QString ExportFolder::finalPath(const QString &name) const
{
    return m_folder + QDir::separator() + name;
}

void ExportFolder::requireReplaceable(const QString &name) const
{
    const EntryKind kind = m_entries->kind(name);
    if (kind == EntryKind::Missing || kind == EntryKind::Regular)
        return;
    const QString path = QDir::toNativeSeparators(finalPath(name));
    if (kind == EntryKind::ReadOnly)
        throw FileError(QStringLiteral("%1 is read-only; the export does not replace it and wrote nothing.").arg(path));
    throw FileError(QStringLiteral("%1 is %2; the export replaces only regular files and wrote nothing.")
                        .arg(path, describe(kind)));
}

QIODevice &ExportFolder::create(const QString &name)
{
    Temporary temporary;
    temporary.name = name;
    // A name never taken before: the file is a new one of ours.
    do {
        temporary.tmpName = randomTmpName();
        temporary.file = m_entries->createNew(temporary.tmpName, name);
    } while (!temporary.file);
    m_temporaries.push_back(std::move(temporary));
    return m_temporaries.back().file->device();
}

void ExportFolder::leaveOut(const QString &name)
{
    m_leftOut.append(name);
}

// The temporary file is whole on disk and still the one the run wrote.
void ExportFolder::check(Temporary &temporary)
{
    m_entries->flush(*temporary.file, temporary.name);
    if (!m_entries->names(temporary.tmpName, *temporary.file)) {
        throw FileError(
            QStringLiteral("%1: its temporary file %2 was removed or replaced during the run")
                .arg(QDir::toNativeSeparators(finalPath(temporary.name)), QString::fromLatin1(temporary.tmpName)));
    }
}

QStringList ExportFolder::commit()
{
    for (Temporary &temporary : m_temporaries) {
        check(temporary);
        requireReplaceable(temporary.name);
    }
    for (const QString &name : std::as_const(m_leftOut))
        requireReplaceable(name);

    // From here on each step is one rename or removal in the same folder.
    QStringList movedIn;
    const auto failed = [&](const FileError &error) {
        QString text = error.message();
        if (!movedIn.isEmpty())
            text += QStringLiteral(" (already replaced by this run: %1)").arg(movedIn.join(QStringLiteral(", ")));
        return FileError(text);
    };
    for (Temporary &temporary : m_temporaries) {
        try {
            m_entries->moveIn(*temporary.file, temporary.tmpName, temporary.name);
        } catch (const FileError &error) {
            throw failed(error);
        }
        temporary.movedIn = true;
        movedIn.append(temporary.name);
    }
    QStringList removed;
    for (const QString &name : std::as_const(m_leftOut)) {
        try {
            if (m_entries->remove(name)) {
                removed.append(finalPath(name));
                movedIn.append(name);
            }
        } catch (const FileError &error) {
            throw failed(error);
        }
    }
    m_entries->syncEntries();
    return removed;
}

void ExportFolder::removeLeftovers()
{
    for (const QByteArray &name : m_entries->regularFiles(isTmpName))
        m_entries->discard(name);
}

} // namespace agregar
