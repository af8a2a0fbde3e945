#include "WriteBehindFile.h"

#include "SystemMessage.h"

#include <cerrno>
#include <fcntl.h>

namespace agregar {

qint64 WriteBehindFile::writeData(const char *data, qint64 length)
{
    if (m_limit >= 0 && m_written + length > m_limit) {
        length = m_limit - m_written;
        if (length <= 0) {
            setErrorString(systemMessage(ENOSPC));
            return -1;
        }
    }
    const qint64 written = QFile::writeData(data, length);
    if (written <= 0)
        return written;
    m_written += written;
    while (m_written - m_requested >= kStretch) {
        // Start writing the stretch just completed, and wait for the one before it: by
        // then long written, it bounds the dirty pages without stalling the query.
        // Failures here are only lost hints; the final fdatasync reports real ones.
        const int fd = handle();
        sync_file_range(fd, m_requested, kStretch, SYNC_FILE_RANGE_WRITE);
        if (m_requested >= kStretch)
            sync_file_range(fd, m_requested - kStretch, kStretch,
                            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        m_requested += kStretch;
    }
    return written;
}

} // namespace agregar
