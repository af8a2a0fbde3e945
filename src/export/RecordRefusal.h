#pragma once

#include "session/Errors.h"

#include <QString>

namespace agregar {

class RecordBuilder;
struct RecordLayout;

// A record that does not fit its layout: no file of the run may take it. The message
// names the file, the record, the field and the value.
class RecordRefused : public Error
{
public:
    using Error::Error;
};

namespace RecordRefusal {

// Field `field` of the builder's current row, record number `record` (from 1), is not
// its width or lost digits to its cut.
RecordRefused misfit(const RecordLayout &layout, const RecordBuilder &builder, qint64 record, int field);

// Field `field` fits in characters but takes `bytes` bytes in the code page.
RecordRefused otherByteWidth(const RecordLayout &layout, const RecordBuilder &builder, qint64 record, int field,
                             qsizetype bytes, const QString &codePage);

} // namespace RecordRefusal

} // namespace agregar
