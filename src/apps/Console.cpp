#include "Console.h"

#include "Terminal.h"

#include <QIODevice>

namespace agregar {

namespace {
// An output stream of the program as a device: what the text stream encodes (UTF-8) goes
// to the terminal as it takes it.
class StandardStream : public QIODevice
{
public:
    explicit StandardStream(Terminal::Stream stream) : m_stream(stream)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return Terminal::write(m_stream, QByteArrayView(data, size)) ? size : -1;
    }

private:
    Terminal::Stream m_stream;
};
} // namespace

// Each device outlives its stream, whose destructor flushes into it.
QTextStream &Console::out()
{
    static StandardStream device(Terminal::Stream::Out);
    static QTextStream stream(&device);
    return stream;
}

QTextStream &Console::err()
{
    static StandardStream device(Terminal::Stream::Err);
    static QTextStream stream(&device);
    return stream;
}

} // namespace agregar
