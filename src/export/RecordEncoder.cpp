/*
 * Keeps the code page's encoder for the whole file and forwards each record to it.
 */
#include "RecordEncoder.h"

namespace agregar {

RecordEncoder::RecordEncoder(const CodePage &codePage) : m_encoder(codePage.encoder())
{
}

qsizetype RecordEncoder::append(QStringView record, QByteArray &out)
{
    return m_encoder->append(record, out);
}

} // namespace agregar
