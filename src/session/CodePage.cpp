#include "CodePage.h"

#include "Errors.h"
#include "InstallationSettings.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace agregar {

CodePage::CodePage(const QString &name) : m_name(name), m_nameLatin1(name.toLatin1())
{
    QStringEncoder probe(m_nameLatin1.constData());
    if (!probe.isValid())
        throw Error(QStringLiteral("Unknown code page: %1").arg(name));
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
    if (!page)
        page.emplace(InstallationSettings::codePage());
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
