#pragma once

#include <QString>

namespace agregar {

// The system's text for an error of one of its calls: an errno value on POSIX
// ("No such file or directory"), a GetLastError() value on Windows.
QString systemMessage(int error);

} // namespace agregar
