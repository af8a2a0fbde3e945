#pragma once

#include "session/GivenFile.h"

namespace agregar {

// The file of a connection block, as every command and agregar-host read it.
GivenFile connectionFile(const QString &path);

} // namespace agregar
