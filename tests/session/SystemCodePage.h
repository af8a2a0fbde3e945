#pragma once

#include <QString>

namespace agregar::test {

// The code page an installation whose settings name none should take, as the test
// asks the system itself; one implementation per platform.
struct SystemCodePage
{
    QString name;
    bool singleByte = false;

    static SystemCodePage get();
};

} // namespace agregar::test
