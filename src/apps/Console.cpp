#include "Console.h"

#include "Terminal.h"

#include <cstdio>

namespace agregar {

namespace {
// The terminal made ready for what the streams write, before their first text.
FILE *prepared(FILE *stream)
{
    Terminal::prepareOutput();
    return stream;
}
} // namespace

QTextStream &Console::out()
{
    static QTextStream stream(prepared(stdout));
    return stream;
}

QTextStream &Console::err()
{
    static QTextStream stream(prepared(stderr));
    return stream;
}

} // namespace agregar
