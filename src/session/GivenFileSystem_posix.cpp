/*
 * Opens a path without blocking, learns the opened descriptor's kind with fstat, and gives QFile
 * only a regular file; anything else is closed and named by its kind.
 */
#include "GivenFileSystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agregar {

namespace {

using Kind = GivenFileSystem::Kind;

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    return Kind::Other;
}

GivenFileSystem::Opening closedWith(int fd, int error)
{
    // The caller's argument has already captured errno, so close cannot overwrite it.
    close(fd);
    return {Kind::Unreadable, qt_error_string(error)};
}

} // namespace

GivenFileSystem::Opening GivenFileSystem::open(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer; a regular file ignores it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A link to nothing also gives ENOENT and counts as missing.
        if (error == ENOENT || error == ENOTDIR)
            return {Kind::Missing, {}};
        // A socket cannot be opened at all; say what it is rather than why.
        struct stat st
        {
        };
        if (stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            return {kindOf(st.st_mode), {}};
        return {Kind::Unreadable, qt_error_string(error)};
    }
    struct stat st
    {
    };
    // fstat on the descriptor checks what was actually opened, not what the path names by now.
    if (fstat(fd, &st) != 0)
        return closedWith(fd, errno);
    const Kind kind = kindOf(st.st_mode);
    if (kind != Kind::Regular) {
        close(fd);
        return {kind, {}};
    }
    // Cleared once the file is known to be regular, so later reads block as usual.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return closedWith(fd, errno);
    // With AutoCloseHandle the QFile owns fd from here; on failure it is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return {Kind::Unreadable, file.errorString()};
    }
    return {Kind::Regular, {}};
}

} // namespace agregar
