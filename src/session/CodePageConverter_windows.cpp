#include "CodePageConverter.h"

#include "QtCodePageConverter.h"

#include <QHash>
#include <QMutex>
#include <array>
#include <optional>

#include <windows.h>

namespace agregar {

// Qt for Windows has no ICU: it knows UTF-8/16/32 and Latin-1 only. Every other name
// is one of the code pages Windows has installed, converted by the system.

namespace {

// A name as the code page names compare: case and punctuation do not count
// ("Windows-1252", "windows1252"; "Shift_JIS", "shift-jis").
QByteArray folded(const QString &name)
{
    QByteArray out;
    for (const QChar c : name) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            out += char(c.toLower().unicode());
    }
    return out;
}

struct WindowsName
{
    UINT id = 0;
    // An encoding that holds more than one byte per character whatever Windows has
    // installed for it: refused as such even where the system lacks it.
    bool multiByte = false;
};

// The names the standards give the code pages Windows also has.
std::optional<WindowsName> standardName(const QByteArray &name)
{
    struct Entry
    {
        const char *name;
        UINT id;
        bool multiByte;
    };
    static constexpr Entry kNames[] = {
        {"latin1", 28591, false},   {"iso88591", 28591, false},  {"iso88592", 28592, false},
        {"iso88593", 28593, false}, {"iso88594", 28594, false},  {"iso88595", 28595, false},
        {"iso88596", 28596, false}, {"iso88597", 28597, false},  {"iso88598", 28598, false},
        {"iso88599", 28599, false}, {"iso885913", 28603, false}, {"iso885915", 28605, false},
        {"usascii", 20127, false},  {"ascii", 20127, false},     {"koi8r", 20866, false},
        {"koi8u", 21866, false},    {"macintosh", 10000, false}, {"tis620", 874, false},
        {"shiftjis", 932, true},    {"sjis", 932, true},         {"gb2312", 936, true},
        {"gbk", 936, true},         {"gb18030", 54936, true},    {"big5", 950, true},
        {"eucjp", 20932, true},     {"euckr", 51949, true},      {"iso2022jp", 50220, true},
        {"iso2022kr", 50225, true}, {"iso2022cn", 50227, true},  {"hzgb2312", 52936, true},
        {"utf7", 65000, true},
    };
    for (const Entry &entry : kNames) {
        if (name == entry.name)
            return WindowsName{entry.id, entry.multiByte};
    }
    return std::nullopt;
}

// "windows-1252", "cp1252", "CP850", "IBM850", "ibm-037": Windows's own numbers.
std::optional<WindowsName> numberedName(const QByteArray &name)
{
    for (const char *prefix : {"windows", "cp", "ibm"}) {
        if (!name.startsWith(prefix))
            continue;
        const QByteArray digits = name.mid(qsizetype(qstrlen(prefix)));
        bool ok = false;
        const uint id = digits.toUInt(&ok);
        if (ok && id > 0 && id <= 0xFFFF)
            return WindowsName{id, false};
    }
    return std::nullopt;
}

std::optional<WindowsName> windowsName(const QString &name)
{
    const QByteArray key = folded(name);
    if (auto numbered = numberedName(key))
        return numbered;
    return standardName(key);
}

CodePageConverter::Kind windowsKind(const WindowsName &page)
{
    using Kind = CodePageConverter::Kind;
    if (page.multiByte)
        return Kind::MultiByte;
    if (!IsValidCodePage(page.id))
        return Kind::Unknown;
    // A page the system cannot describe is not taken for a single-byte one.
    CPINFOEXW info;
    if (!GetCPInfoExW(page.id, 0, &info))
        return Kind::MultiByte;
    return info.MaxCharSize == 1 ? Kind::SingleByte : Kind::MultiByte;
}

// The converters the Linux build uses leave out an invisible (default-ignorable)
// character a page cannot hold, where Windows writes its default character: left out
// here as well, so that both write the same bytes.
bool leftOut(char32_t c)
{
    return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || (c >= 0x17B4 && c <= 0x17B5)
        || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0
        || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A)
        || (c >= 0xE0000 && c <= 0xE0FFF);
}

// A single-byte page as two tables the system fills once: its 256 characters, and
// the byte of each character of the Basic Multilingual Plane it holds exactly (no
// look-alike: "Ā" is no "A").
class WindowsCodePage : public CodePageConverter, public std::enable_shared_from_this<WindowsCodePage>
{
public:
    explicit WindowsCodePage(UINT id)
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            wchar_t c = 0;
            m_chars[size_t(byte)] = MultiByteToWideChar(id, 0, &b, 1, &c, 1) == 1 ? char16_t(c) : u'\xfffd';
        }
        m_bytes.fill(kNotHeld);
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const wchar_t w = wchar_t(c);
            char b = 0;
            BOOL usedDefault = FALSE;
            if (WideCharToMultiByte(id, WC_NO_BEST_FIT_CHARS, &w, 1, &b, 1, "?", &usedDefault) == 1 && !usedDefault)
                m_bytes[c] = qint16(static_cast<unsigned char>(b));
        }
    }

    QString decode(QByteArrayView bytes) const override
    {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char b : bytes)
            *out++ = QChar(m_chars[static_cast<unsigned char>(b)]);
        return text;
    }

    void encodeInto(QStringView text, QByteArray &out) const override
    {
        // At most one byte for each UTF-16 unit.
        const qsizetype start = out.size();
        out.resize(start + text.size());
        char *p = out.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            const qint16 b = c <= 0xFFFF ? m_bytes[c] : kNotHeld;
            if (b != kNotHeld)
                *p++ = char(b);
            else if (!leftOut(c))
                *p++ = '?';
        }
        out.resize(p - out.data());
    }

    std::unique_ptr<Encoder> encoder() const override { return std::make_unique<TableEncoder>(shared_from_this()); }

private:
    static constexpr qint16 kNotHeld = -1;

    // The tables hold no state: the page itself encodes text after text.
    class TableEncoder : public Encoder
    {
    public:
        explicit TableEncoder(std::shared_ptr<const WindowsCodePage> page) : m_page(std::move(page)) {}
        qsizetype append(QStringView text, QByteArray &out) override
        {
            const qsizetype start = out.size();
            m_page->encodeInto(text, out);
            return out.size() - start;
        }

    private:
        std::shared_ptr<const WindowsCodePage> m_page;
    };

    std::array<char16_t, 256> m_chars{};
    std::array<qint16, 0x10000> m_bytes{};
};

} // namespace

CodePageConverter::Kind CodePageConverter::probe(const QString &name)
{
    if (QtCodePageConverter::knows(name))
        return QtCodePageConverter::probe(name);
    const std::optional<WindowsName> page = windowsName(name);
    return page ? windowsKind(*page) : Kind::Unknown;
}

// The ANSI code page, the one the workstation's programs write their text in.
QString CodePageConverter::systemDefault()
{
    const UINT acp = GetACP();
    return acp == CP_UTF8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-%1").arg(acp);
}

std::shared_ptr<const CodePageConverter> CodePageConverter::open(const QString &name)
{
    if (QtCodePageConverter::knows(name))
        return std::make_shared<QtCodePageConverter>(name);
    // Filling the tables takes a call to the system per character: once per page.
    static QMutex mutex;
    static QHash<UINT, std::shared_ptr<const CodePageConverter>> pages;
    const UINT id = windowsName(name).value().id;
    const QMutexLocker lock(&mutex);
    std::shared_ptr<const CodePageConverter> &page = pages[id];
    if (!page)
        page = std::make_shared<WindowsCodePage>(id);
    return page;
}

} // namespace agregar
