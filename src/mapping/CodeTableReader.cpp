#include "CodeTableReader.h"

#include "session/CodePage.h"
#include "session/Errors.h"

#include <QFileDevice>
#include <QStringDecoder>

namespace agregar {

namespace {
bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

QString CodeTableReader::decode(const QByteArray &bytes, const CodePage &codePage, bool *utf8)
{
    if (!isAscii(bytes)) {
        // Stateless: a sequence cut off at the end counts as invalid too. The decoder
        // drops a leading byte-order mark by itself.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError()) {
            if (utf8)
                *utf8 = true;
            return text;
        }
    }
    if (utf8)
        *utf8 = false;
    return codePage.decode(bytes);
}

CodeTableReader::CodeTableReader(QIODevice &device, const CodePage &codePage)
{
    // The choice of decoding needs every byte, and a code table is small.
    const QByteArray bytes = device.readAll();
    if (const auto *file = qobject_cast<const QFileDevice *>(&device); file && file->error() != QFileDevice::NoError)
        throw FileError(file->errorString());
    m_text = decode(bytes, codePage, &m_utf8);
    QStringView header;
    readLine(header);
}

bool CodeTableReader::readLine(QStringView &line)
{
    if (m_position >= m_text.size())
        return false;
    qsizetype end = m_text.indexOf(u'\n', m_position);
    const qsizetype next = end < 0 ? m_text.size() : end + 1;
    if (end < 0)
        end = m_text.size();
    if (end > m_position && m_text.at(end - 1) == u'\r')
        --end;
    line = QStringView(m_text).mid(m_position, end - m_position);
    m_position = next;
    ++m_lineNumber;
    return true;
}

bool CodeTableReader::next(QStringList &fields)
{
    QStringView line;
    if (m_ended || !readLine(line) || line.isEmpty()) {
        // Nothing after an empty line is read.
        m_ended = true;
        return false;
    }
    fields = splitFields(line);
    return true;
}

QStringList CodeTableReader::splitFields(QStringView line)
{
    QStringList fields;
    fields.reserve(kFieldCount);
    QString field;
    for (const QChar c : line) {
        if (c == u';' || c.unicode() < 32) {
            fields.append(field);
            field.clear();
            if (fields.size() == kFieldCount)
                return fields;
        } else if (c != u'"') {
            field.append(c);
        }
    }
    fields.append(field);
    while (fields.size() < kFieldCount)
        fields.append(QString());
    return fields;
}

} // namespace agregar
