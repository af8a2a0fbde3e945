#pragma once

#include <QtGlobal>

namespace agregar::test {

// A limit on the size of every file a process writes (Linux: RLIMIT_FSIZE). A test that
// needs one adds its rows where hasFileSizeLimit() says the system has it; on another
// system the rest is a bug in the test, and ends the test program.
bool hasFileSizeLimit();

// For the object's life a write past bytes fails with EFBIG, as on a full disk, instead
// of ending the process. The earlier limit and the earlier handling of the system's
// signal come back at its end, on every way out of the scope (a failed QVERIFY returns).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    qint64 m_previous = 0;
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

// For a child process before its program starts (ProgramRun's inChild), where a guard
// would end before the program does; the limit goes with the child.
// A write past bytes fails with EFBIG, as on a full disk.
void limitChildFileSize(qint64 bytes);
// The system ends the program at its first write past bytes.
void endChildPastFileSize(qint64 bytes);

} // namespace agregar::test
