#pragma once

#include "FolderEntries.h"

namespace agregar {

// The folder open as a descriptor, which the lock file shares.
struct FolderEntries::Native
{
    int dirFd = -1;
};

} // namespace agregar
