#pragma once

#include <QString>

namespace agregar {

// One export run at a time in a folder: a lock on the file ".agregar.lock" there, held
// for the object's life. The lock is the system's own record lock on that file, which
// the system drops when its owner ends in any way, so the file a killed run leaves is
// simply taken over. The file holds the owner's process id and host name, to name
// them to a run that finds the folder in use.
class FolderLock
{
public:
    static constexpr char kFileName[] = ".agregar.lock";

    // dirFd: the folder, open; folder: its path, for messages. Throws FileError when
    // another run holds the folder or the lock file cannot be made.
    FolderLock(int dirFd, const QString &folder);
    // Removes the lock file and then drops the lock.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_dirFd;
    int m_fd = -1;
};

} // namespace agregar
