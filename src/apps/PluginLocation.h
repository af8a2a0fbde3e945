#pragma once

#include <QString>

namespace agregar {

// Where an installation keeps the plug-in, seen from the running program: on Windows the
// loader agregarcarnes.dll in the folder above the program's (the program lives in the
// library's folder, agregarcarnes\), in lib/ beside bin/ on Linux.
QString defaultPluginPath(const char *argv0);

} // namespace agregar
