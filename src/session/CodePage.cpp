#include "CodePage.h"

#include "Errors.h"
#include "InstallationSettings.h"
#include "ShownPath.h"

#include <QDir>
#include <QHash>
#include <QMutex>

namespace agregar {

namespace {

using Kind = CodePageConverter::Kind;

// The probe may walk 64K characters: once per name and process is enough.
Kind kindOf(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, Kind> known;
    const QMutexLocker lock(&mutex);
    const auto it = known.constFind(name);
    if (it != known.constEnd())
        return it.value();
    const Kind kind = CodePageConverter::probe(name);
    known.insert(name, kind);
    return kind;
}

} // namespace

CodePage::CodePage(const QString &name) : m_name(name)
{
    switch (kindOf(name)) {
    case Kind::Unknown:
        throw Error(QStringLiteral("Página de código desconhecida: %1").arg(name));
    case Kind::MultiByte:
        throw Error(QStringLiteral("%1 não é uma página de código de um byte por caractere").arg(name));
    case Kind::SingleByte:
        break;
    }
    m_converter = CodePageConverter::open(name);
}

namespace {
std::optional<CodePage> &installationPage()
{
    static std::optional<CodePage> page;
    return page;
}

// A refused call of a second thread encodes its message while the host's thread reads
// its block: the page is made once, not by both, one of them then using a freed one.
QMutex &installationPageLock()
{
    static QMutex lock;
    return lock;
}
} // namespace

const CodePage &CodePage::installation()
{
    const QMutexLocker lock(&installationPageLock());
    std::optional<CodePage> &page = installationPage();
    if (!page) {
        // Not kept when refused: every later use is refused again with the same message.
        const QString setting = InstallationSettings::codePage();
        const QString name = setting.isEmpty() ? CodePageConverter::systemDefault() : setting;
        const Kind kind = kindOf(name);
        if (kind != Kind::SingleByte) {
            const QString what = kind == Kind::Unknown
                ? QStringLiteral("uma página de código que este sistema conhece")
                : QStringLiteral("uma página de código de um byte por caractere");
            const QString file = shownPath(InstallationSettings::filePath());
            if (setting.isEmpty()) {
                throw Error(QStringLiteral("A página de código do sistema, %1, não é %2: informe uma na "
                                           "configuração [files] codepage de %3.")
                                .arg(name, what, file));
            }
            throw Error(QStringLiteral("A configuração [files] codepage=%1 de %2 não é %3.").arg(name, file, what));
        }
        page.emplace(name);
    }
    return *page;
}

void CodePage::setInstallation(const std::optional<CodePage> &page)
{
    const QMutexLocker lock(&installationPageLock());
    installationPage() = page;
}

QString CodePage::decode(const QByteArray &bytes) const
{
    return m_converter->decode(bytes);
}

QByteArray CodePage::encode(QStringView text) const
{
    QByteArray out;
    encodeInto(text, out);
    return out;
}

void CodePage::encodeInto(QStringView text, QByteArray &out) const
{
    m_converter->encodeInto(text, out);
}

std::unique_ptr<CodePageConverter::Encoder> CodePage::encoder() const
{
    return m_converter->encoder();
}

} // namespace agregar
