#include "CodePage.h"

#include "Errors.h"
#include "InstallationSettings.h"

#include <QDir>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace agregar {

namespace {

enum class Kind { Unknown, MultiByte, SingleByte };

bool known(const QByteArray &name)
{
    return QStringEncoder(name.constData()).isValid() && QStringDecoder(name.constData()).isValid();
}

// Every record is measured in bytes and every field's width is a count of characters:
// they agree only when no character takes more than one byte. Each character of the
// Basic Multilingual Plane goes through one encoder on its own, so a stateful encoding
// shows its escapes and UTF-16/32 their byte-order mark. Zero bytes are allowed: the
// converters drop invisible formatting characters they cannot hold.
Kind probeKind(const QString &name)
{
    const QByteArray latin1 = name.toLatin1();
    if (name.isEmpty() || !known(latin1))
        return Kind::Unknown;
    QStringEncoder encoder(latin1.constData());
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

// The probe walks 64K characters: once per name and process is enough.
Kind kindOf(const QString &name)
{
    static QHash<QString, Kind> known;
    const auto it = known.constFind(name);
    if (it != known.constEnd())
        return it.value();
    const Kind kind = probeKind(name);
    known.insert(name, kind);
    return kind;
}

} // namespace

CodePage::CodePage(const QString &name) : m_name(name), m_nameLatin1(name.toLatin1())
{
    switch (kindOf(name)) {
    case Kind::Unknown:
        throw Error(QStringLiteral("Unknown code page: %1").arg(name));
    case Kind::MultiByte:
        throw Error(QStringLiteral("%1 is not a single-byte code page").arg(name));
    case Kind::SingleByte:
        break;
    }
}

namespace {
std::optional<CodePage> &installationPage()
{
    static std::optional<CodePage> page;
    return page;
}
} // namespace

const CodePage &CodePage::installation()
{
    std::optional<CodePage> &page = installationPage();
    if (!page) {
        // Not kept when refused: every later use is refused again with the same message.
        const QString name = InstallationSettings::codePage();
        const Kind kind = kindOf(name);
        if (kind != Kind::SingleByte) {
            throw Error(QStringLiteral("The code page setting [files] codepage=%1 in %2 is not %3.")
                            .arg(name, QDir::toNativeSeparators(InstallationSettings::filePath()),
                                 kind == Kind::Unknown ? QStringLiteral("a code page this system knows")
                                                       : QStringLiteral("a single-byte code page")));
        }
        page.emplace(name);
    }
    return *page;
}

void CodePage::setInstallation(const std::optional<CodePage> &page)
{
    installationPage() = page;
}

QString CodePage::decode(const QByteArray &bytes) const
{
    QStringDecoder decoder(m_nameLatin1.constData());
    return decoder.decode(bytes);
}

QByteArray CodePage::encode(QStringView text) const
{
    QByteArray out;
    encodeInto(text, out);
    return out;
}

void CodePage::encodeInto(QStringView text, QByteArray &out) const
{
    QStringEncoder encoder(m_nameLatin1.constData());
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

} // namespace agregar
