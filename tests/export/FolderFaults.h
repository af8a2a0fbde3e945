#pragma once

#include <QString>

// What the export folder's tests do to a folder that only some systems can do. A row
// that needs one is added where has...() says the system has it; on another system
// calling it is a bug in the test, and ends the test program.
namespace agregar::test::FolderFaults {

// A limit on the size of every file the process writes (Linux: RLIMIT_FSIZE).
bool hasFileSizeLimit();

// For the object's life, a write past bytes fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    qint64 m_previous = 0;
};

// In a child process before its program starts: the system ends the program at its
// first write past bytes.
void endProgramPastFileSize(qint64 bytes);

// Symbolic links and fifos in the file system (Linux; Windows lets only a privileged
// user make a symbolic link, and has no fifo).
bool hasLinksAndFifos();
bool makeSymbolicLink(const QString &target, const QString &link);
bool makeFifo(const QString &path);

// The rules Windows keeps for files in use: a file open for writing cannot be removed
// or renamed by others, one open elsewhere without sharing its removal cannot be
// replaced, and neither can a read-only one.
bool hasWindowsFileRules();
// The system's text for a file that another process has open (Windows).
QString inUseElsewhere();

// The system's text for a folder whose path leads nowhere.
QString noSuchFolder();

} // namespace agregar::test::FolderFaults
