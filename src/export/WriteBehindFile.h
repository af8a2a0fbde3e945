#pragma once

#include <QFile>

namespace agregar {

// A file written front to back whose completed stretches the kernel starts writing to
// disk while the run goes on, so that the flush that makes the file durable at the end
// finds little left to do, and the dirty pages of a long file stay bounded. Opened
// unbuffered on a descriptor the caller owns (open(fd, WriteOnly | Unbuffered,
// DontCloseHandle)): a write error shows at the write that met it.
class WriteBehindFile : public QFile
{
public:
    // Bytes between two write-back requests.
    static constexpr qint64 kStretch = 8 * 1024 * 1024;

    // A write past bytes fails as on a full disk (ENOSPC).
    void failWritesPast(qint64 bytes) { m_limit = bytes; }

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    qint64 m_written = 0;
    qint64 m_requested = 0; // bytes handed to the kernel's write-back so far
    qint64 m_limit = -1;    // none
};

} // namespace agregar
