#pragma once

#include "session/CodePage.h"

#include <QByteArray>
#include <QStringEncoder>
#include <array>

namespace agregar {

// Encodes the records of one file in a single-byte code page, one record at a time, so
// that a record's width is the number of bytes written for it: a character the page
// cannot hold is one "?", an invisible one the converter drops is none.
class RecordEncoder
{
public:
    explicit RecordEncoder(const CodePage &codePage);

    // Appends the encoding of record, which holds no control character, to out and
    // returns the number of bytes appended.
    qsizetype append(QStringView record, QByteArray &out);

private:
    QStringEncoder m_encoder;
    // Bytes that the page reads back as a control character. A record holds none, so
    // such a byte is the converter's mark for a character the page cannot hold.
    std::array<bool, 256> m_marker{};
    // The page writes printable ASCII as ASCII, so such a record is copied as it stands.
    bool m_asciiCompatible = false;
};

} // namespace agregar
