#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace agregar {

// Converts text to and from one code page. Which names a system knows, and through
// what, is the platform's (CodePageConverter_posix.cpp, CodePageConverter_windows.cpp):
// Qt's converters where Qt has ICU; where it has not, the code pages Windows has
// installed, and Qt's own converters for the few names Qt knows by itself.
class CodePageConverter
{
public:
    enum class Kind { Unknown, MultiByte, SingleByte };

    // What name stands for on this system. Slow (it may walk every character): CodePage
    // keeps the answer.
    static Kind probe(const QString &name);
    // The code page of an installation whose settings name none.
    static QString systemDefault();
    // The converter of a name probe() calls SingleByte.
    static std::shared_ptr<const CodePageConverter> open(const QString &name);

    // Encodes one text after another, none holding a control character, in as little
    // time as the page allows; it may keep state between texts, so one per thread.
    class Encoder
    {
    public:
        virtual ~Encoder() = default;
        // Appends the encoding of text to out; returns the number of bytes appended.
        virtual qsizetype append(QStringView text, QByteArray &out) = 0;
    };

    virtual ~CodePageConverter() = default;

    virtual QString decode(QByteArrayView bytes) const = 0;
    // Appends the encoding of text to out: "?" for a character the page cannot hold,
    // nothing for an invisible one that it leaves out.
    virtual void encodeInto(QStringView text, QByteArray &out) const = 0;
    virtual std::unique_ptr<Encoder> encoder() const = 0;
};

} // namespace agregar
