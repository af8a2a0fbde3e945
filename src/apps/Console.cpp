#include "Console.h"

#include <cstdio>

namespace agregar {

QTextStream &Console::out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &Console::err()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace agregar
