/*
 * Redirects a standard stream's descriptor into a temporary file. The constructor flushes the
 * stream, saves a duplicate of its descriptor and dup2s the file over it. finish flushes, puts the
 * saved descriptor back and reads the file's text once, then returns that same text on later
 * calls.
 */
#include "StdoutCapture.h"

#include <unistd.h>

namespace agregar::test {

StdoutCapture::StdoutCapture(FILE *stream) : m_stream(stream), m_fd(fileno(stream))
{
    std::fflush(m_stream);
    if (m_file.open()) {
        m_saved = dup(m_fd);
        dup2(m_file.handle(), m_fd);
    }
}

QByteArray StdoutCapture::finish()
{
    if (m_saved >= 0) {
        std::fflush(m_stream);
        dup2(m_saved, m_fd);
        close(m_saved);
        m_saved = -1;
        m_file.seek(0);
        m_text = m_file.readAll();
    }
    return m_text;
}

} // namespace agregar::test
