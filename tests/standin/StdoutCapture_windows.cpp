#include "StdoutCapture.h"

#include <fcntl.h>
#include <io.h>

namespace agregar::test {

// The file gets a C runtime descriptor of its own, in binary mode: the stream then
// writes "\n" as the code under test wrote it, not as a text-mode "\r\n".
StdoutCapture::StdoutCapture(FILE *stream) : m_stream(stream), m_fd(_fileno(stream))
{
    std::fflush(m_stream);
    if (!m_file.open())
        return;
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(m_file.fileName().utf16()), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        return;
    m_saved = _dup(m_fd);
    _dup2(fd, m_fd);
    _close(fd);
}

QByteArray StdoutCapture::finish()
{
    if (m_saved >= 0) {
        std::fflush(m_stream);
        _dup2(m_saved, m_fd);
        _close(m_saved);
        m_saved = -1;
        m_file.seek(0);
        m_text = m_file.readAll();
    }
    return m_text;
}

} // namespace agregar::test
