#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>

namespace agregar::test {

// Collects what the code under test writes to one of the process's standard streams:
// the stream's descriptor points at a temporary file until finish(). The descriptor
// work is the system's (StdoutCapture_posix.cpp, StdoutCapture_windows.cpp).
class StdoutCapture
{
public:
    explicit StdoutCapture(FILE *stream = stdout);
    ~StdoutCapture() { finish(); }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    QByteArray finish();

private:
    FILE *m_stream;
    int m_fd;
    int m_saved = -1;
    QTemporaryFile m_file;
    QByteArray m_text;
};

} // namespace agregar::test
