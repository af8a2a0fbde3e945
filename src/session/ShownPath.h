#pragma once

#include <QString>

namespace agregar {

// A path as a message shows it: with the system's own separators, and no separator
// doubled where a folder that ends in one was joined with a name (a network path's
// leading pair stays). The path itself, as the files are opened, is left as it stands.
QString shownPath(const QString &path);

} // namespace agregar
