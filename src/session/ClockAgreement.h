#pragma once

#include <QDateTime>

namespace agregar {

// The guard of a modal export window, without its warning: true when the server's clock
// and the workstation's are at most three hours apart (exactly three hours passes).
// The local clock's milliseconds are dropped here: the server's clock has whole seconds.
bool clocksAgree(const QDateTime &server, const QDateTime &local);

} // namespace agregar
