#pragma once

#include <QString>

#include <optional>

class QFile;
class QFileDevice;

namespace agregar {

// What the library asks of the file system beyond Qt's files: what a path names, opening
// a file for reading only when it is a regular one, and writing a file through to the
// disk. One implementation per platform.
class SystemFiles
{
public:
    // What path names itself, a symbolic link at its end not followed: nothing when it is
    // a regular file or nothing at all, else what it is in words ("um link simbólico", "uma
    // pasta", "um arquivo especial"). Throws FileError for a path that cannot be looked at.
    static std::optional<QString> notRegularFile(const QString &path);

    // Opens file for reading when path names a regular file (a link to one will do); the
    // file may be left without a name. For anything else (a FIFO, a device, a folder) it
    // returns what that is, in the words above, without waiting on it and with the file
    // closed. Throws FileError ("PATH: system message") when the path cannot be opened.
    static std::optional<QString> openRegularFile(QFile &file, const QString &path);

    // Writes what the system holds of an open file through to the disk; the system's
    // message when it reports a failure, which may come only now (a full disk), else
    // nothing.
    static std::optional<QString> syncToDisk(QFileDevice &file);
};

} // namespace agregar
