#pragma once

#include "CodePageConverter.h"

namespace agregar {

// A code page through Qt's own converters (QStringEncoder and QStringDecoder): every
// name where Qt has ICU, UTF-8, UTF-16, UTF-32 and Latin-1 everywhere.
class QtCodePageConverter : public CodePageConverter
{
public:
    // Whether Qt converts name both ways.
    static bool knows(const QString &name);
    static Kind probe(const QString &name);

    explicit QtCodePageConverter(const QString &name);

    QString decode(QByteArrayView bytes) const override;
    void encodeInto(QStringView text, QByteArray &out) const override;
    std::unique_ptr<Encoder> encoder() const override;

private:
    QByteArray m_name;
};

} // namespace agregar
