#pragma once

#include <QList>
#include <QString>

namespace agregar {

// A value that did not fit its field and was cut: the record (from 1) and the field's
// column.
struct CutValue
{
    qint64 record = 0;
    QString field;

    bool operator==(const CutValue &) const = default;
};

// What one written file holds. Records of another width than the layout's nominal one
// (an uncut field that widened it, a one-letter code of another length, a character
// the code page drops) and values cut to fit their field are no error, but the user
// must learn of them. Widths are counted in the bytes written.
struct FileReport
{
    static constexpr int kOtherWidthListed = 10;
    static constexpr int kCutValuesListed = 10;

    QString fileName;
    QString path;
    qint64 records = 0;
    qint64 bytes = 0;
    int nominalWidth = 0;
    qint64 otherWidthRecords = 0;
    // Numbers (from 1) of the first kOtherWidthListed records of another width.
    QList<qint64> firstOtherWidth;
    qint64 cutValues = 0;
    // The first kCutValuesListed values cut, in record and field order.
    QList<CutValue> firstCutValues;
};

} // namespace agregar
