#pragma once

#include <QByteArrayView>

namespace agregar {

// The program's standard streams as the system sees them; one implementation per
// platform.
class Terminal
{
public:
    enum class Stream { In, Out, Err };

    // Whether the stream is a terminal (on Windows a console window) rather than a pipe
    // or a file.
    static bool isTerminal(Stream stream);
    // Writes UTF-8 text to the output stream (Out or Err), at once: to a pipe or a file as
    // these bytes, to a terminal so that it shows these characters. False when the system
    // refused the write.
    static bool write(Stream stream, QByteArrayView utf8);
};

} // namespace agregar
