#include "FolderLock.h"

#include "ExportMessages.h"
#include "FolderEntries_posix.h"
#include "SystemMessage.h"
#include "session/Errors.h"
#include "session/ShownPath.h"

#include <QDir>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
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

// "processo 4711 em host" from the owner's lock file, or empty when it has not written it yet.
QString owner(int fd)
{
    char buffer[256];
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return {};
    const QStringList fields = QString::fromUtf8(buffer, n).trimmed().split(u' ');
    if (fields.size() != 2)
        return {};
    return QStringLiteral("processo %1 em %2").arg(fields[0], fields[1]);
}

// by: the owner, or empty when it has not written its name yet.
FileError inUse(const FolderEntries &folder, const QString &by)
{
    return FileError(QStringLiteral("A pasta %1 está em uso por outra exportação%2; tente de novo quando ela terminar.")
                         .arg(shownPath(folder.path()), by.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(by)));
}

// The lock file is writable by whoever may write in the folder: the users of a shared
// folder take over one that a killed run of another of them left.
mode_t lockMode(int dirFd)
{
    struct stat folder
    {
    };
    const mode_t shared = fstat(dirFd, &folder) == 0 ? folder.st_mode & (S_IWGRP | S_IWOTH) : 0;
    return S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | shared;
}

// "usuário maria", or "usuário 1001" when the system has no name for the user.
QString userName(uid_t uid)
{
    const passwd *const user = getpwuid(uid);
    return user && user->pw_name ? QStringLiteral("usuário %1").arg(QString::fromLocal8Bit(user->pw_name))
                                 : QStringLiteral("usuário %1").arg(uid);
}

// Opens the lock file, making it when it is not there; -1 with errno set otherwise.
// raced: the file was there when it could not be made and gone when it was opened.
int openLockFile(int dirFd, bool &raced)
{
    raced = false;
    const int made = openat(dirFd, FolderLock::kFileName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) {
        // The user's umask does not decide who else may take the folder.
        [[maybe_unused]] const int moded = fchmod(made, lockMode(dirFd));
        return made;
    }
    if (errno != EEXIST)
        return -1;
    const int opened = openat(dirFd, FolderLock::kFileName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    raced = opened < 0 && errno == ENOENT;
    return opened;
}

// A lock file this user may not open for writing: one that a run of another user left
// with no write permission for others. Whether a run still holds it decides the
// message; one no run holds must be removed by hand.
FileError notOpenable(const FolderEntries &folder, int openError)
{
    const int fd = openat(folder.native().dirFd, FolderLock::kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {
    };
    struct flock whole
    {
    };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 && errno == ENOENT) // no lock file yet: the folder itself refuses a new file
        return FileError(ExportMessages::pastaSemGravacao(QDir::toNativeSeparators(folder.path())));
    if (fd < 0 || fstat(fd, &st) != 0 || fcntl(fd, F_OFD_GETLK, &whole) != 0) {
        if (fd >= 0)
            close(fd);
        return FileError(QStringLiteral("%1: %2").arg(lockPath(folder.path()), systemMessage(openError)));
    }
    const QString by = owner(fd);
    close(fd);
    if (whole.l_type != F_UNLCK) {
        return inUse(folder, by);
    }
    return FileError(QStringLiteral("%1 foi deixado por uma exportação interrompida do %2, e este usuário não tem "
                                    "permissão para abri-lo (%3). Nenhuma exportação usa a pasta agora: remova esse "
                                    "arquivo e exporte de novo.")
                         .arg(lockPath(folder.path()), userName(st.st_uid), systemMessage(openError)));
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
        QStringLiteral("%1 não é um arquivo comum; a exportação guarda nele a sua trava.").arg(lockPath(folder.path()));
    for (;;) {
        bool raced = false;
        const int fd = openLockFile(dirFd, raced);
        if (fd < 0 && raced)
            continue; // removed between the two opens
        if (fd < 0 && (errno == ELOOP || errno == EISDIR))
            throw FileError(notRegular);
        if (fd < 0 && errno == EACCES)
            throw notOpenable(folder, errno);
        // A folder that takes no new file: read-only, or one of the system's (/proc says
        // ENOENT to a file made there).
        if (fd < 0 && (errno == EROFS || errno == ENOENT))
            throw FileError(ExportMessages::pastaSemGravacao(QDir::toNativeSeparators(folder.path())));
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
            throw inUse(folder, by);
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
