#pragma once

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
    // Makes the terminals show the UTF-8 the program writes. Called before the first
    // text; repeated calls do nothing.
    static void prepareOutput();
};

} // namespace agregar
