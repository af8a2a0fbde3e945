#include "QtCodePageConverter.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace agregar {

namespace {

bool known(const QByteArray &name)
{
    return QStringEncoder(name.constData()).isValid() && QStringDecoder(name.constData()).isValid();
}

// Copies text into out as it stands when it is all printable ASCII.
bool copyPrintableAscii(QStringView text, char *out)
{
    for (const QChar c : text) {
        if (c.unicode() < u' ' || c.unicode() >= 0x7f)
            return false;
        *out++ = char(c.unicode());
    }
    return true;
}

// A character the page cannot hold is one "?", an invisible one the converter drops is
// none.
class QtEncoder : public CodePageConverter::Encoder
{
public:
    QtEncoder(const QByteArray &name, const CodePageConverter &page) : m_encoder(name.constData())
    {
        QStringDecoder decoder(name.constData());
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            const QString c = decoder.decode(QByteArrayView(&b, 1));
            m_marker[size_t(byte)] = c.size() == 1 && (c[0].unicode() < u' ' || c[0].unicode() == 0x7f);
        }
        QString ascii;
        for (char16_t c = u' '; c < 0x7f; ++c)
            ascii += QChar(c);
        QByteArray encoded;
        page.encodeInto(ascii, encoded);
        m_asciiCompatible = encoded == ascii.toLatin1();
    }

    qsizetype append(QStringView text, QByteArray &out) override
    {
        const qsizetype start = out.size();
        if (m_asciiCompatible) {
            out.resize(start + text.size());
            if (copyPrintableAscii(text, out.data() + start))
                return text.size();
        }
        out.resize(start + m_encoder.requiredSpace(text.size()));
        char *const begin = out.data() + start;
        char *const end = m_encoder.appendToBuffer(begin, text);
        for (char *p = begin; p != end; ++p) {
            if (m_marker[static_cast<unsigned char>(*p)])
                *p = '?';
        }
        out.resize(start + (end - begin));
        return end - begin;
    }

private:
    QStringEncoder m_encoder;
    // Bytes that the page reads back as a control character. A text holds none, so
    // such a byte is the converter's mark for a character the page cannot hold.
    std::array<bool, 256> m_marker{};
    // The page writes printable ASCII as ASCII, so such a text is copied as it stands.
    bool m_asciiCompatible = false;
};

} // namespace

bool QtCodePageConverter::knows(const QString &name)
{
    return !name.isEmpty() && known(name.toLatin1());
}

// Every record is measured in bytes and every field's width is a count of characters:
// they agree only when no character takes more than one byte. Each character of the
// Basic Multilingual Plane goes through one encoder on its own, so a stateful encoding
// shows its escapes and UTF-16/32 their byte-order mark. Zero bytes are allowed: the
// converters drop invisible formatting characters they cannot hold.
CodePageConverter::Kind QtCodePageConverter::probe(const QString &name)
{
    if (!knows(name))
        return Kind::Unknown;
    QStringEncoder encoder(name.toLatin1().constData());
    QByteArray buffer(encoder.requiredSpace(1) + 16, '\0');
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QChar ch = QChar(char16_t(c));
        if (encoder.appendToBuffer(buffer.data(), QStringView(&ch, 1)) - buffer.data() > 1)
            return Kind::MultiByte;
    }
    return Kind::SingleByte;
}

QtCodePageConverter::QtCodePageConverter(const QString &name) : m_name(name.toLatin1())
{
}

QString QtCodePageConverter::decode(QByteArrayView bytes) const
{
    QStringDecoder decoder(m_name.constData());
    return decoder.decode(bytes);
}

void QtCodePageConverter::encodeInto(QStringView text, QByteArray &out) const
{
    QStringEncoder encoder(m_name.constData());
    const qsizetype start = out.size();
    out.append(encoder.encode(text));
    if (!encoder.hasError())
        return;
    // The converter marks what it cannot hold with SUB (0x1A), one byte per code point;
    // the files want "?" there. Walk the code points to tell a real SUB from a marker.
    qsizetype pos = start;
    for (qsizetype i = 0; i < text.size() && pos < out.size(); ++i, ++pos) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        if (out[pos] == '\x1a' && c != QChar(0x1a))
            out[pos] = '?';
    }
}

std::unique_ptr<CodePageConverter::Encoder> QtCodePageConverter::encoder() const
{
    return std::make_unique<QtEncoder>(m_name, *this);
}

} // namespace agregar
