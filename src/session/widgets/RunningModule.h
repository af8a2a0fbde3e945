#pragma once

#include <QString>

namespace agregar {

// The folder of the module that holds this code: the plug-in's DLL when a host loaded
// it, else the program itself. Empty when the system cannot tell.
QString runningModuleDirectory();

} // namespace agregar
