#pragma once

#include <QString>

// What the export folder's tests do to a folder that only some systems can do. A row
// that needs one is added where has...() says the system has it; on another system
// calling it is a bug in the test, and ends the test program. A file size limit as a
// full disk: support/FileSizeLimit.h.
namespace agregar::test::FolderFaults {

// Symbolic links and fifos in the file system (Linux; Windows lets only a privileged
// user make a symbolic link, and has no fifo).
bool hasLinksAndFifos();
bool makeSymbolicLink(const QString &target, const QString &link);
bool makeFifo(const QString &path);

// The rules Windows keeps for files in use: a file open for writing cannot be removed
// or renamed by others, one open elsewhere without sharing its removal cannot be
// replaced, and neither can a read-only one.
bool hasWindowsFileRules();
// What the run says of a file that another program has open (Windows); %1 its path.
QString inUseElsewhere();

// The system's text for a folder whose path leads nowhere.
QString noSuchFolder();

// The system's text for a full disk.
QString diskFull();

} // namespace agregar::test::FolderFaults
