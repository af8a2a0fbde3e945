#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace agregar::test {

// Collects what the code under test writes to one of the process's standard streams.
class StdoutCapture
{
public:
    explicit StdoutCapture(FILE *stream = stdout)
        : m_stream(stream)
        , m_fd(fileno(stream))
    {
        std::fflush(m_stream);
        if (m_file.open()) {
            m_saved = dup(m_fd);
            dup2(m_file.handle(), m_fd);
        }
    }
    ~StdoutCapture() { finish(); }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    QByteArray finish()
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

private:
    FILE *m_stream;
    int m_fd;
    int m_saved = -1;
    QTemporaryFile m_file;
    QByteArray m_text;
};

} // namespace agregar::test
