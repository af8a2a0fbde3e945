#include "FolderLock.h"

#include "FolderEntries_posix.h"
#include "SystemMessage.h"
#include "session/Errors.h"

#include <QDir>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agregar {

namespace {

QString lockPath(const QString &folder)
{
    return QDir::toNativeSeparators(folder + QDir::separator() + QLatin1String(FolderLock::kFileName));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "process 4711 on host" from the owner's lock file, or empty when it has not written it yet.
QString owner(int fd)
{
    char buffer[256];
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return {};
    const QStringList fields = QString::fromUtf8(buffer, n).trimmed().split(u' ');
    if (fields.size() != 2)
        return {};
    return QStringLiteral("process %1 on %2").arg(fields[0], fields[1]);
}

} // namespace

struct FolderLock::Held
{
    int dirFd;
    int fd = -1;
};

FolderLock::FolderLock(const FolderEntries &folder)
{
    const int dirFd = folder.native().dirFd;
    // A run that ends removes the file while it still holds the lock; one that opened
    // that file just before then gets the lock on a file no longer in the folder, and
    // tries again.
    const QString notRegular =
        QStringLiteral("%1 is not a regular file; the export keeps its lock in it.").arg(lockPath(folder.path()));
    for (;;) {
        const int fd = openat(dirFd, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == ELOOP || errno == EISDIR))
            throw FileError(notRegular);
        if (fd < 0)
            throw FileError(QStringLiteral("%1: %2").arg(lockPath(folder.path()), systemMessage(errno)));
        struct stat opened
        {
        };
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            throw FileError(notRegular);
        }
        struct flock whole
        {
        };
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
            const int error = errno;
            const QString by = owner(fd);
            close(fd);
            if (error != EAGAIN && error != EACCES)
                throw FileError(QStringLiteral("%1: %2").arg(lockPath(folder.path()), systemMessage(error)));
            throw FileError(QStringLiteral("The folder %1 is in use by another export%2; try again when it has ended.")
                                .arg(QDir::toNativeSeparators(folder.path()),
                                     by.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(by)));
        }
        struct stat named
        {
        };
        if (fstatat(dirFd, kFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, opened)) {
            m_held = std::make_unique<Held>(Held{dirFd, fd});
            break;
        }
        close(fd);
    }
    // The owner's name is only for messages: failing to write it does not stop the run.
    const QByteArray me = QByteArray::number(qint64(getpid())) + ' ' + QSysInfo::machineHostName().toUtf8() + '\n';
    [[maybe_unused]] const bool named =
        ftruncate(m_held->fd, 0) == 0 && pwrite(m_held->fd, me.constData(), size_t(me.size()), 0) == ssize_t(me.size());
}

FolderLock::~FolderLock()
{
    unlinkat(m_held->dirFd, kFileName, 0);
    close(m_held->fd);
}

} // namespace agregar
