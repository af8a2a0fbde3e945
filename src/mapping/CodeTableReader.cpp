#include "CodeTableReader.h"

#include "CodeTableRow.h"
#include "session/Errors.h"

#include <QStringDecoder>

namespace agregar {

namespace {

// Read at a time; a line may span any number of them.
constexpr qint64 kChunkSize = 64 * 1024;

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Stateless: a sequence cut off at the end counts as invalid too. No line break falls
// inside a UTF-8 sequence, so a file is valid UTF-8 when each of its lines is.
bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// The encodings whose byte-order mark says the text is not in bytes of its own: the
// longer marks first, as UTF-32LE's begins with UTF-16LE's.
struct WideEncoding
{
    const char *mark;
    int markSize;
    const char *name;
    const char *markText;
};
const WideEncoding kWideEncodings[] = {
    {"\xff\xfe\x00\x00", 4, "UTF-32LE", "FF FE 00 00"},
    {"\x00\x00\xfe\xff", 4, "UTF-32BE", "00 00 FE FF"},
    {"\xff\xfe", 2, "UTF-16LE", "FF FE"},
    {"\xfe\xff", 2, "UTF-16BE", "FE FF"},
};

QString fileWords(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("The file") : fileName;
}

} // namespace

QString CodeTableReader::decode(const QByteArray &bytes, const CodePage &codePage, bool *utf8)
{
    const bool asUtf8 = !isAscii(bytes) && isUtf8(bytes);
    if (utf8)
        *utf8 = asUtf8;
    if (!asUtf8)
        return codePage.decode(bytes);
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

CodeTableReader::Lines::Lines(QIODevice &device, const QString &fileName) : m_device(device), m_fileName(fileName)
{
}

bool CodeTableReader::Lines::next(QByteArray &line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (m_position < m_chunk.size()) {
            any = true;
            const qsizetype newline = m_chunk.indexOf('\n', m_position);
            const qsizetype end = newline < 0 ? m_chunk.size() : newline;
            line.append(m_chunk.constData() + m_position, end - m_position);
            m_position = newline < 0 ? m_chunk.size() : newline + 1;
            if (newline >= 0) {
                ++m_count;
                return true;
            }
        }
        if (m_ended) {
            m_count += any;
            return any;
        }
        m_chunk.resize(kChunkSize);
        const qint64 read = m_device.read(m_chunk.data(), kChunkSize);
        if (read < 0)
            throw FileError(
                QStringLiteral("%1: %2").arg(codeTablePlace(m_fileName, m_count + 1), m_device.errorString()));
        m_chunk.resize(read);
        m_position = 0;
        m_ended = read == 0;
    }
}

CodeTableReader::CodeTableReader(QIODevice &device, const CodePage &codePage, const QString &fileName)
    : m_codePage(codePage),
      m_fileName(fileName),
      m_lines(device, fileName)
{
    if (device.isSequential())
        throw FileError(QStringLiteral("%1 is not a regular file; the import reads only regular files and wrote "
                                       "nothing.")
                            .arg(fileWords(fileName)));
    const QByteArray start = device.peek(4);
    for (const WideEncoding &wide : kWideEncodings) {
        if (start.startsWith(QByteArray(wide.mark, wide.markSize)))
            throw FileError(
                QStringLiteral("%1 is %2 text (byte-order mark %3); save the table as CSV in %4 or "
                               "UTF-8 and import that file.")
                    .arg(fileWords(fileName), QLatin1String(wide.name), QLatin1String(wide.markText), codePage.name()));
    }
    const qint64 from = device.pos();
    m_utf8 = tableIsUtf8(device);
    if (!device.seek(from))
        throw FileError(QStringLiteral("%1: %2").arg(fileWords(fileName), device.errorString()));
    QString header;
    readLine(header);
}

bool CodeTableReader::tableIsUtf8(QIODevice &device)
{
    Lines lines(device, m_fileName);
    bool nonAscii = false;
    QByteArray line;
    while (lines.next(line)) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The header counts; nothing after the table's end is read.
        if (line.isEmpty() && lines.count() > 1)
            break;
        if (isAscii(line))
            continue;
        if (!isUtf8(line))
            return false;
        nonAscii = true;
    }
    return nonAscii;
}

bool CodeTableReader::readLine(QString &line)
{
    QByteArray bytes;
    if (!m_lines.next(bytes))
        return false;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    m_lineNumber = m_lines.count();
    if (!m_utf8) {
        line = m_codePage.decode(bytes);
        return true;
    }
    line = QString::fromUtf8(bytes);
    if (m_lineNumber == 1 && line.startsWith(QChar(0xfeff)))
        line.remove(0, 1);
    return true;
}

bool CodeTableReader::next(QStringList &fields)
{
    QString line;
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
