#pragma once

#include <memory>

namespace agregar {

class FolderEntries;

// One export run at a time in a folder: a lock on the file ".agregar.lock" there, held
// for the object's life. The lock is the system's own lock on that file, which the
// system drops when its owner ends in any way, so the file a killed run leaves is
// simply taken over. The file holds the owner's process id and host name, to name
// them to a run that finds the folder in use.
class FolderLock
{
public:
    static constexpr char kFileName[] = ".agregar.lock";

    // folder: the folder, open. Throws FileError when another run holds the folder or
    // the lock file cannot be made.
    explicit FolderLock(const FolderEntries &folder);
    // Removes the lock file and then drops the lock.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    struct Held; // the platform's open lock file
    std::unique_ptr<Held> m_held;
};

} // namespace agregar
