#include "ExportFolder.h"

#include "SystemMessage.h"
#include "WriteBehindFile.h"
#include "session/Errors.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString describe(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file");
}

} // namespace

ExportFolder::ExportFolder(const QString &folder) : m_folder(folder)
{
    m_dirFd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        throw FileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), systemMessage(errno)));
    try {
        m_lock = std::make_unique<FolderLock>(m_dirFd, folder);
        removeLeftovers();
    } catch (...) {
        m_lock.reset();
        close(m_dirFd);
        throw;
    }
}

ExportFolder::~ExportFolder()
{
    for (Temporary &temporary : m_temporaries) {
        temporary.file.reset();
        close(temporary.fd);
        if (!temporary.movedIn)
            unlinkat(m_dirFd, temporary.tmpName.constData(), 0);
    }
    m_lock.reset();
    close(m_dirFd);
}

QString ExportFolder::finalPath(const QString &name) const
{
    return m_folder + QDir::separator() + name;
}

void ExportFolder::requireReplaceable(const QString &name) const
{
    struct stat st{};
    if (fstatat(m_dirFd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        throw FileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(finalPath(name)), systemMessage(errno)));
    }
    if (!S_ISREG(st.st_mode)) {
        throw FileError(QStringLiteral("%1 is %2; the export replaces only regular files and wrote nothing.")
                            .arg(QDir::toNativeSeparators(finalPath(name)), describe(st.st_mode)));
    }
}

QIODevice &ExportFolder::create(const QString &name)
{
    const QString path = QDir::toNativeSeparators(finalPath(name));
    const QByteArray encodedName = QFile::encodeName(name);
    struct stat earlier{};
    const bool hasEarlier = fstatat(m_dirFd, encodedName.constData(), &earlier, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(earlier.st_mode);

    Temporary temporary;
    temporary.name = name;
    // O_EXCL never follows a link: the file is a new one of ours.
    do {
        temporary.tmpName = randomTmpName();
        temporary.fd = openat(m_dirFd, temporary.tmpName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, hasEarlier ? 0600 : 0666);
    } while (temporary.fd < 0 && errno == EEXIST);
    if (temporary.fd < 0)
        throw FileError(QStringLiteral("%1: %2").arg(path, systemMessage(errno)));
    m_temporaries.push_back(std::move(temporary));
    Temporary &added = m_temporaries.back();
    if (hasEarlier && fchmod(added.fd, earlier.st_mode & 07777) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(path, systemMessage(errno)));

    added.file = std::make_unique<WriteBehindFile>(added.fd);
    if (!added.file->isOpen())
        throw FileError(QStringLiteral("%1: %2").arg(path, added.file->errorString()));
    return *added.file;
}

void ExportFolder::leaveOut(const QString &name)
{
    m_leftOut.append(name);
}

// The temporary file is whole on disk and still the one the run wrote.
void ExportFolder::check(Temporary &temporary)
{
    const QString path = QDir::toNativeSeparators(finalPath(temporary.name));
    if (fdatasync(temporary.fd) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(path, systemMessage(errno)));
    struct stat written{};
    struct stat named{};
    if (fstat(temporary.fd, &written) != 0
        || fstatat(m_dirFd, temporary.tmpName.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || written.st_dev != named.st_dev || written.st_ino != named.st_ino) {
        throw FileError(QStringLiteral("%1: its temporary file %2 was removed or replaced during the run")
                            .arg(path, QString::fromLatin1(temporary.tmpName)));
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

    // From here on each step is one rename or unlink in the same folder.
    QStringList movedIn;
    const auto failed = [&](const QString &name, int error) {
        QString text = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(finalPath(name)), systemMessage(error));
        if (!movedIn.isEmpty())
            text += QStringLiteral(" (already replaced by this run: %1)").arg(movedIn.join(QStringLiteral(", ")));
        return FileError(text);
    };
    for (Temporary &temporary : m_temporaries) {
        if (renameat(m_dirFd, temporary.tmpName.constData(), m_dirFd, QFile::encodeName(temporary.name).constData()) != 0)
            throw failed(temporary.name, errno);
        temporary.movedIn = true;
        movedIn.append(temporary.name);
    }
    QStringList removed;
    for (const QString &name : std::as_const(m_leftOut)) {
        if (unlinkat(m_dirFd, QFile::encodeName(name).constData(), 0) == 0) {
            removed.append(finalPath(name));
            movedIn.append(name);
        } else if (errno != ENOENT) {
            throw failed(name, errno);
        }
    }
    if (fsync(m_dirFd) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_folder), systemMessage(errno)));
    return removed;
}

void ExportFolder::removeLeftovers()
{
    const int listFd = dup(m_dirFd);
    DIR *const dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        throw FileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_folder), systemMessage(errno)));
    }
    rewinddir(dir);
    QList<QByteArray> leftovers;
    while (const dirent *entry = readdir(dir)) {
        struct stat st{};
        if (isTmpName(entry->d_name) && fstatat(m_dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode))
            leftovers.append(entry->d_name);
    }
    closedir(dir);
    for (const QByteArray &name : std::as_const(leftovers))
        unlinkat(m_dirFd, name.constData(), 0);
}

} // namespace agregar
