/*
 * POSIX side of FolderEntries and NewFile: the folder is held open as a directory descriptor, and
 * every entry is reached relative to it with the *at calls, never through a symbolic link. A file
 * is created under a temporary name by createNew, written through its WriteBehindFile device, made
 * durable by flush, checked with names, and moved over its final name by moveIn. syncEntries then
 * fsyncs the folder so those renames and removals survive a crash. Failures become FileError
 * carrying the shown path and the system's text for errno.
 */
#include "FolderEntries_posix.h"

#include "SystemMessage.h"
#include "WriteBehindFile.h"
#include "session/Errors.h"
#include "session/ShownPath.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agregar {

// fd is owned here; the WriteBehindFile is opened on it with DontCloseHandle, so the device never
// closes fd itself.
struct NewFile::Native
{
    int fd = -1;
    WriteBehindFile file;
};

NewFile::NewFile(std::unique_ptr<Native> native) : m_native(std::move(native))
{
}

// The device is closed before the descriptor it writes to, as it does not own that descriptor.
NewFile::~NewFile()
{
    m_native->file.close();
    close(m_native->fd);
}

QIODevice &NewFile::device()
{
    return m_native->file;
}

void NewFile::failWritesPast(qint64 bytes)
{
    m_native->file.failWritesPast(bytes);
}

FolderEntries::FolderEntries(const QString &folder) : m_folder(folder), m_native(std::make_unique<Native>())
{
    // O_DIRECTORY makes a path that is no folder fail here (ENOTDIR), and O_CLOEXEC keeps the
    // descriptor from child processes.
    m_native->dirFd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_native->dirFd < 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(folder), systemMessage(errno)));
}

FolderEntries::~FolderEntries()
{
    close(m_native->dirFd);
}

QString FolderEntries::nativePath(const QString &name) const
{
    return QDir::toNativeSeparators(m_folder + QDir::separator() + name);
}

EntryKind FolderEntries::kind(const QString &name) const
{
    struct stat st
    {
    };
    // A link is reported as SymbolicLink, not as its target; only ENOENT means Missing, and any
    // other failure throws. ReadOnly is never returned here.
    if (fstatat(m_native->dirFd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return EntryKind::Missing;
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
    }
    if (S_ISREG(st.st_mode))
        return EntryKind::Regular;
    if (S_ISLNK(st.st_mode))
        return EntryKind::SymbolicLink;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

std::unique_ptr<NewFile> FolderEntries::createNew(const QByteArray &tmpName, const QString &name)
{
    struct stat earlier
    {
    };
    // A failed fstatat or a non-regular entry leaves hasEarlier false, so no permissions are
    // copied.
    const bool hasEarlier =
        fstatat(m_native->dirFd, QFile::encodeName(name).constData(), &earlier, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(earlier.st_mode);

    // O_EXCL never follows a link.
    auto native = std::make_unique<NewFile::Native>();
    // With an earlier file the new one starts owner-only (0600) until fchmod gives it the earlier
    // bits; otherwise 0666 less the umask. EEXIST returns nullptr so the caller can try another
    // tmpName.
    native->fd = openat(m_native->dirFd, tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        hasEarlier ? 0600 : 0666);
    if (native->fd < 0 && errno == EEXIST)
        return nullptr;
    if (native->fd < 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
    auto file = std::make_unique<NewFile>(std::move(native));
    const int fd = file->m_native->fd;
    // The file is closed before tmpName is unlinked, so a failed creation leaves no entry behind.
    const auto fail = [&](const QString &reason) {
        file.reset();
        discard(tmpName);
        return FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), reason));
    };
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
    // st_mode.
    if (hasEarlier && fchmod(fd, earlier.st_mode & 07777) != 0)
        throw fail(systemMessage(errno));

    WriteBehindFile &device = file->m_native->file;
    if (!device.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw fail(device.errorString());
    return file;
}

void FolderEntries::flush(NewFile &file, const QString &name)
{
    // fdatasync covers the data, not the entry's name; that needs syncEntries after the rename.
    if (fdatasync(file.m_native->fd) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
}

bool FolderEntries::names(const QByteArray &tmpName, const NewFile &file) const
{
    struct stat written
    {
    };
    struct stat named
    {
    };
    // Same device and inode means tmpName still names the file open on fd; a removed or swapped
    // entry, or any failed stat, gives false.
    return fstat(file.m_native->fd, &written) == 0
        && fstatat(m_native->dirFd, tmpName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && written.st_dev == named.st_dev && written.st_ino == named.st_ino;
}

void FolderEntries::moveIn(NewFile &, const QByteArray &tmpName, const QString &name)
{
    // renameat replaces name in one step; the NewFile stays open until the object ends.
    if (renameat(m_native->dirFd, tmpName.constData(), m_native->dirFd, QFile::encodeName(name).constData()) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
}

bool FolderEntries::moveLeftIn(const QByteArray &tmpName, const QString &name)
{
    if (renameat(m_native->dirFd, tmpName.constData(), m_native->dirFd, QFile::encodeName(name).constData()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
}

void FolderEntries::writeDurably(const QByteArray &name, const QByteArray &contents)
{
    const QString path = nativePath(QString::fromLatin1(name));
    // O_NOFOLLOW makes a link at name fail with ELOOP instead of writing through it; O_TRUNC drops
    // old contents.
    const int fd =
        openat(m_native->dirFd, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(path), systemMessage(errno)));
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write returning 0 for a nonempty request is taken as a full disk (ENOSPC); EINTR is
        // retried.
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            throw FileError(QStringLiteral("%1: %2").arg(shownPath(path), systemMessage(error)));
        }
        done += n;
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(path), systemMessage(error)));
    }
    close(fd);
    // The folder is synced after the file so a newly created entry reaches disk too.
    syncEntries();
}

std::optional<QByteArray> FolderEntries::readSmall(const QByteArray &name, qsizetype limit) const
{
    // Never waits on a fifo, never follows a link.
    const int fd = openat(m_native->dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    // ELOOP from O_NOFOLLOW means name is a symbolic link, answered as empty like any non-regular
    // file.
    if (fd < 0 && errno == ELOOP)
        return QByteArray();
    if (fd < 0)
        throw FileError(
            QStringLiteral("%1: %2").arg(shownPath(nativePath(QString::fromLatin1(name))), systemMessage(errno)));
    struct stat st
    {
    };
    QByteArray contents;
    // If fstat fails the result is empty, not an error.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // One byte past limit lets the caller see that the file is longer: with limit 4096, a
        // 5000-byte file gives 4097 bytes.
        contents.resize(limit + 1);
        qsizetype done = 0;
        while (done < contents.size()) {
            const ssize_t n = pread(fd, contents.data() + done, size_t(contents.size() - done), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int error = errno;
                close(fd);
                throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(QString::fromLatin1(name))),
                                                             systemMessage(error)));
            }
            if (n == 0)
                break;
            done += n;
        }
        contents.truncate(done);
    }
    close(fd);
    return contents;
}

bool FolderEntries::remove(const QString &name)
{
    if (unlinkat(m_native->dirFd, QFile::encodeName(name).constData(), 0) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw FileError(QStringLiteral("%1: %2").arg(shownPath(nativePath(name)), systemMessage(errno)));
}

void FolderEntries::discard(const QByteArray &tmpName) noexcept
{
    unlinkat(m_native->dirFd, tmpName.constData(), 0);
}

void FolderEntries::syncEntries()
{
    if (fsync(m_native->dirFd) != 0)
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(m_folder), systemMessage(errno)));
}

QByteArrayList FolderEntries::regularFiles(bool (*matches)(QByteArrayView name)) const
{
    // closedir closes the duplicate, not dirFd; the duplicate shares dirFd's read position, hence
    // the rewinddir.
    const int listFd = dup(m_native->dirFd);
    DIR *const dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        throw FileError(QStringLiteral("%1: %2").arg(shownPath(m_folder), systemMessage(errno)));
    }
    rewinddir(dir);
    QByteArrayList found;
    while (const dirent *entry = readdir(dir)) {
        struct stat st
        {
        };
        // matches runs first so only matching names cost an fstatat; links, non-regular entries
        // and names gone since the listing are skipped.
        if (matches(entry->d_name) && fstatat(m_native->dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode))
            found.append(entry->d_name);
    }
    closedir(dir);
    return found;
}

} // namespace agregar
