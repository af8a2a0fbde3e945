#pragma once

#include <QString>

namespace agregar {

// What the folder a run is to write into is, looked at before the run asks anything.
enum class TargetFolder {
    Ready,      // a folder this user may create files in
    Missing,    // nothing of that name
    NotAFolder, // a file, or a link to one
    NotWritable // a folder in which no file can be created (permissions, a read-only disk)
};

// Whether a file can be made is tried, with a file that is removed at once: the
// system's permissions are more than the folder's mode bits (access lists on Windows).
TargetFolder targetFolder(const QString &folder);

} // namespace agregar
