#pragma once

#include <QString>

class QFile;

namespace agregar {

// What a path names, for reading it as a file a program is given; one implementation per
// platform.
class GivenFileSystem
{
public:
    enum class Kind { Regular, Missing, Folder, Fifo, NamedPipe, Socket, Device, Other, Unreadable };
    struct Opening
    {
        Kind kind;
        QString failure; // the system's message when Unreadable
    };

    // Opens path for reading into file when it names a regular file (a link to one will
    // do); for anything else says what it is without waiting on it, and leaves file closed.
    static Opening open(QFile &file, const QString &path);
};

} // namespace agregar
