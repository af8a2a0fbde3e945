/*
 * Turns a code table's bytes into rows of text fields, reading one seekable device twice. The
 * constructor refuses sequential devices and UTF-16 or UTF-32 byte-order marks. It then runs a
 * throwaway Lines scanner (tableIsUtf8) to choose the decoding, seeks back, and reads the header
 * through m_lines, which readLine decodes with that choice. After that, next() hands out split
 * rows until the end of the file or the first empty line, and returns false on every call after
 * it.
 */
#include "CodeTableReader.h"

#include "CodeTableRow.h"
#include "session/Errors.h"

#include <QStringDecoder>
#include <algorithm>

namespace agregar {

namespace {

// Read at a time; a line may span any number of them.
constexpr qint64 kChunkSize = 64 * 1024;

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // The cast matters where char is signed: there a byte such as 0xC3 would be negative and
        // never reach 0x80.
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
    // An empty file name, as for a buffer, makes the message's subject "O arquivo".
    return fileName.isEmpty() ? QStringLiteral("O arquivo") : fileName;
}

// The header as the layout sheet prints its names, for messages.
QString headerText()
{
    return codeTableHeaders().join(u';');
}

// A line quoted in a message, cut where it would fill the box.
QString shown(const QString &line)
{
    constexpr qsizetype kShown = 100;
    // A 150-character line shows its first 100 characters and then one ellipsis character, U+2026.
    return line.size() <= kShown ? line : line.left(kShown) + QChar(0x2026);
}

// Letters without their accents ("Código" as "Codigo"), as a header typed by hand or
// saved without them is still the header.
QString withoutAccents(const QString &text)
{
    // Form D splits "ó" into "o" plus a combining accent, a non-spacing mark, which the loop then
    // drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString letters;
    letters.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            letters.append(c);
    }
    return letters;
}

} // namespace

QString CodeTableReader::decode(const QByteArray &bytes, const CodePage &codePage, bool *utf8)
{
    // Pure ASCII goes to the code page although it is valid UTF-8, so utf8 comes back true only
    // for non-ASCII bytes that form valid UTF-8.
    const bool asUtf8 = !isAscii(bytes) && isUtf8(bytes);
    if (utf8)
        *utf8 = asUtf8;
    if (!asUtf8)
        return codePage.decode(bytes);
    QString text = QString::fromUtf8(bytes);
    // A leading U+FEFF, the byte-order mark, is removed so it does not join the first field.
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
            // The LF of a CR LF is skipped here even when it arrives in the next chunk, so
            // "a\r\nb" gives two lines and no empty one between them.
            if (m_afterCr) {
                m_afterCr = false;
                if (m_chunk.at(m_position) == '\n') {
                    ++m_position;
                    continue;
                }
            }
            any = true;
            const char *begin = m_chunk.constData() + m_position;
            const char *stop = m_chunk.constData() + m_chunk.size();
            const char *end = std::find_if(begin, stop, [](char c) { return c == '\n' || c == '\r'; });
            // The limit is checked before appending, so an overlong line is refused without being
            // buffered whole; m_count + 1 is the number of the line being read.
            if (line.size() + (end - begin) > kMaxLineBytes)
                throw FileError(QStringLiteral("%1: a linha passa de %2 bytes, o que nenhuma linha da tabela de "
                                               "códigos tem.")
                                    .arg(codeTablePlace(m_fileName, m_count + 1))
                                    .arg(kMaxLineBytes));
            line.append(begin, end - begin);
            m_position = end - m_chunk.constData();
            // When end == stop the chunk ran out mid-line: the loop reads another chunk and keeps
            // appending to line.
            if (end != stop) {
                m_afterCr = *end == '\r';
                ++m_position;
                ++m_count;
                return true;
            }
        }
        if (m_ended) {
            // The bool adds 0 or 1: a last line without a line end still gets its number and is
            // returned.
            m_count += any;
            return any;
        }
        // Resizing to kChunkSize and then back to the count read keeps the chunk's size equal to
        // its valid bytes; a read of 0 marks the device's end.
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
    // The UTF-8 pass must seek back to the start, which a pipe or socket cannot do.
    if (device.isSequential())
        throw FileError(
            QStringLiteral("%1 não é um arquivo comum; a importação lê só arquivos comuns.").arg(fileWords(fileName)));
    // peek leaves the position unchanged, so the reading passes still see the mark's bytes.
    const QByteArray start = device.peek(4);
    for (const WideEncoding &wide : kWideEncodings) {
        if (start.startsWith(QByteArray(wide.mark, wide.markSize)))
            throw FileError(
                QStringLiteral("%1 é texto %2 (marca de ordem de bytes %3); salve a tabela como CSV em %4 ou "
                               "UTF-8 e importe esse arquivo.")
                    .arg(fileWords(fileName), QLatin1String(wide.name), QLatin1String(wide.markText), codePage.name()));
    }
    // tableIsUtf8 reads the same device with its own Lines; seeking back to from lets m_lines
    // start again at the header.
    const qint64 from = device.pos();
    m_utf8 = tableIsUtf8(device);
    if (!device.seek(from))
        throw FileError(QStringLiteral("%1: %2").arg(fileWords(fileName), device.errorString()));
    QString header;
    if (!readLine(header))
        throw FileError(QStringLiteral("%1 está vazio; a primeira linha deve ser o cabeçalho %2.")
                            .arg(fileWords(fileName), headerText()));
    if (!headerMatches(header))
        throw FileError(QStringLiteral("%1: a primeira linha deve ser o cabeçalho %2, e é \"%3\".")
                            .arg(codeTablePlace(fileName, 1), headerText(), shown(header)));
}

bool CodeTableReader::headerMatches(QStringView line)
{
    // "ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta;;" has ten fields, the last two empty,
    // and matches; a line of seven fields does not.
    const QStringList fields = allFields(line);
    const QStringList &names = codeTableHeaders();
    if (fields.size() < names.size())
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString field = withoutAccents(fields.at(i)).trimmed();
        // compare returns nonzero on a difference, so a mismatch counts as true here and rejects
        // the line; "codigo" matches "Código" once both lose their accents.
        if (i >= names.size() ? !field.isEmpty() : field.compare(withoutAccents(names.at(i)), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool CodeTableReader::tableIsUtf8(QIODevice &device)
{
    Lines lines(device, m_fileName);
    bool nonAscii = false;
    QByteArray line;
    while (lines.next(line)) {
        // The header counts; nothing after the table's end is read.
        if (line.isEmpty() && lines.count() > 1)
            break;
        if (isAscii(line))
            continue;
        // The first line that is not valid UTF-8 settles the choice, and nothing after it is read;
        // an all-ASCII table returns false.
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
    // Lines numbers the header as 1 and counts a CR LF as one line end, so the number matches the
    // file's own line.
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
    // m_ended stops the reader at the first empty line for good, even when more lines follow it.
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
    QStringList fields = allFields(line);
    // resize pads a short line with empty strings and drops fields past the eighth: "1;2" gives
    // "1", "2" and six empty fields.
    fields.resize(kFieldCount);
    return fields;
}

QStringList CodeTableReader::allFields(QStringView line)
{
    QStringList fields;
    QString field;
    for (const QChar c : line) {
        // A tab or any other control character splits the same way ";" does, and quotes are
        // dropped wherever they stand: "\"a;b\"" gives "a" and "b".
        if (c == u';' || c.unicode() < 32) {
            fields.append(field);
            field.clear();
        } else if (c != u'"') {
            field.append(c);
        }
    }
    // The text after the last separator is always added, so "a;" gives "a" and "".
    fields.append(field);
    return fields;
}

} // namespace agregar
