#pragma once

#include "CodePageConverter.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace agregar {

// The installation's single-byte code page: the one its settings name, or else the
// system's (Windows-1252; on Windows the ANSI code page). Characters the code page
// cannot hold are written as "?".
class CodePage
{
public:
    // Throws Error when name is no code page this system knows or not a single-byte one.
    explicit CodePage(const QString &name);

    // The code page of this installation, read from its settings when first asked for.
    // Throws Error naming the setting when it is unknown or not single-byte.
    static const CodePage &installation();
    // Sets the installation's code page for this process (a test's, say); nullopt: read
    // the settings again when next asked.
    static void setInstallation(const std::optional<CodePage> &page);

    QString name() const { return m_name; }
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(QStringView text) const;
    // Appends the encoding of text to out, reusing out's storage.
    void encodeInto(QStringView text, QByteArray &out) const;
    // For writing many texts one after another (the records of a file) in one thread.
    std::unique_ptr<CodePageConverter::Encoder> encoder() const;

private:
    QString m_name;
    std::shared_ptr<const CodePageConverter> m_converter;
};

} // namespace agregar
