#pragma once

#include <QTextStream>

namespace agregar {

// The program's standard streams as text streams: one of each, so that what a command,
// its progress and its messages print comes out in the order it was written.
class Console
{
public:
    static QTextStream &out();
    static QTextStream &err();
};

} // namespace agregar
