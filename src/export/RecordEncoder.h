#pragma once

#include "session/CodePage.h"

#include <QByteArray>
#include <memory>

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
    std::unique_ptr<CodePageConverter::Encoder> m_encoder;
};

} // namespace agregar
