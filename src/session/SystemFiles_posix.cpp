/*
 * POSIX side of SystemFiles, built on lstat, open, fstat and fsync. It looks at a path without
 * following a final link, opens only regular files without blocking on a FIFO, and flushes a
 * written file. Both look-ups use describe for the words naming what a path is, and failure for
 * the "PATH: system message" text thrown as FileError.
 */
#include "SystemFiles.h"

#include "Errors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agregar {

namespace {

// Only non-regular modes arrive here, checked link first and then folder; a FIFO, socket or device
// all get the last words.
QString describe(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("um link simbólico");
    if (S_ISDIR(mode))
        return QStringLiteral("uma pasta");
    return QStringLiteral("um arquivo especial");
}

QString failure(const QString &path, int error)
{
    return QStringLiteral("%1: %2").arg(path, qt_error_string(error));
}

} // namespace

std::optional<QString> SystemFiles::notRegularFile(const QString &path)
{
    struct stat st
    {
    };
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) {
        // A missing folder on the way is the opening's to report, with its own words.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw FileError(failure(path, errno));
    }
    if (S_ISREG(st.st_mode))
        return std::nullopt;
    return describe(st.st_mode);
}

std::optional<QString> SystemFiles::openRegularFile(QFile &file, const QString &path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer; a regular file ignores it.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError(failure(path, errno));
    struct stat st
    {
    };
    // The check is made on the descriptor itself, so the type seen is that of the file actually
    // opened, with any link followed.
    if (fstat(fd, &st) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        close(fd);
        throw FileError(failure(path, error));
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return describe(st.st_mode);
    }
    // The descriptor goes back to blocking mode before Qt reads from it.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        throw FileError(failure(path, error));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return std::nullopt;
}

std::optional<QString> SystemFiles::syncToDisk(QFileDevice &file)
{
    if (fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

} // namespace agregar
