#pragma once

#include <QStringList>

namespace agregar::standin {

// `agregar db init PATH [--demo [--scale N]]`.
class DbCommand
{
public:
    static int run(const QStringList &args);
};

} // namespace agregar::standin
