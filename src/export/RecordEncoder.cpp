#include "RecordEncoder.h"

#include <QStringDecoder>

namespace agregar {

namespace {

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

} // namespace

RecordEncoder::RecordEncoder(const CodePage &codePage)
    : m_encoder(codePage.name().toLatin1().constData())
{
    QStringDecoder decoder(codePage.name().toLatin1().constData());
    for (int byte = 0; byte < 256; ++byte) {
        const char b = char(byte);
        const QString c = decoder.decode(QByteArrayView(&b, 1));
        m_marker[size_t(byte)] = c.size() == 1 && (c[0].unicode() < u' ' || c[0].unicode() == 0x7f);
    }
    QString ascii;
    for (char16_t c = u' '; c < 0x7f; ++c)
        ascii += QChar(c);
    m_asciiCompatible = codePage.encode(ascii) == ascii.toLatin1();
}

qsizetype RecordEncoder::append(QStringView record, QByteArray &out)
{
    const qsizetype start = out.size();
    if (m_asciiCompatible) {
        out.resize(start + record.size());
        if (copyPrintableAscii(record, out.data() + start))
            return record.size();
    }
    out.resize(start + m_encoder.requiredSpace(record.size()));
    char *const begin = out.data() + start;
    char *const end = m_encoder.appendToBuffer(begin, record);
    for (char *p = begin; p != end; ++p) {
        if (m_marker[static_cast<unsigned char>(*p)])
            *p = '?';
    }
    out.resize(start + (end - begin));
    return end - begin;
}

} // namespace agregar
