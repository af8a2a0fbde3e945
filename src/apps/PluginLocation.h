#pragma once

#include <QString>

namespace agregar {

// Where an installation keeps the plug-in, seen from the running program: beside it on
// Windows (agregarcarnes.dll), in lib/ beside bin/ on Linux.
QString defaultPluginPath(const char *argv0);

} // namespace agregar
