#pragma once

#include <QString>
#include <QtGlobal>

#include <cerrno>

namespace agregar::test {

// The system's own words, as Qt reports them, for a path whose folder does not exist: a
// message that shows them must show these on each platform.
inline QString missingFolderText()
{
#if defined(Q_OS_WIN)
    return qt_error_string(3); // ERROR_PATH_NOT_FOUND
#else
    return qt_error_string(ENOENT);
#endif
}

} // namespace agregar::test
