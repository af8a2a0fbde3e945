/*
 * Opens a path read-only on Windows and sorts it by what it turns out to be: missing, folder,
 * named pipe, character device, other, unreadable or regular file. Only a regular disk file ends
 * up open, handed to the QFile as a C runtime descriptor; every other outcome returns its kind
 * (with the system's message for failures) and closes any handle it had. The handle is asked first
 * for its file type, then for its attributes, so a folder is recognised only once it is known to
 * be on disk.
 */
#include "GivenFileSystem.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace agregar {

namespace {

using Kind = GivenFileSystem::Kind;

// Closes the handle before returning, so each early exit after a successful CreateFileW gives the
// handle back; failure stays empty except for Unreadable.
GivenFileSystem::Opening closedWith(HANDLE handle, Kind kind, const QString &failure = {})
{
    CloseHandle(handle);
    return {kind, failure};
}

} // namespace

GivenFileSystem::Opening GivenFileSystem::open(QFile &file, const QString &path)
{
    // CreateFileW wants backslashes and a wide string; the share flags let a file that others are
    // writing, renaming or deleting still be opened for reading.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // Backup semantics let a folder be opened too, so that it is told apart from a file.
    const HANDLE handle =
        CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {Kind::Missing, {}};
        // Every instance of a named pipe taken: a pipe all the same.
        if (error == ERROR_PIPE_BUSY)
            return {Kind::NamedPipe, {}};
        return {Kind::Unreadable, qt_error_string(static_cast<int>(error))};
    }
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        return closedWith(handle, Kind::NamedPipe);
    case FILE_TYPE_CHAR:
        return closedWith(handle, Kind::Device);
    default:
        return closedWith(handle, Kind::Other);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return closedWith(handle, Kind::Unreadable, qt_error_string(static_cast<int>(GetLastError())));
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return closedWith(handle, Kind::Folder);
    // On success the C runtime takes over the handle, so later failures close the descriptor and
    // not the handle; when it fails the handle is still this function's to close.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return closedWith(handle, Kind::Unreadable, qt_error_string(errno));
    // AutoCloseHandle makes the QFile close the descriptor, and with it the handle, when the QFile
    // is closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return {Kind::Unreadable, file.errorString()};
    }
    return {Kind::Regular, {}};
}

} // namespace agregar
