#pragma once

#include <QList>
#include <QString>

namespace agregar {

// What one written file holds. Records of another width than the layout's nominal one
// (an uncut field that widened it, a one-letter code of another length) are no error,
// but the command line names them.
struct FileReport
{
    static constexpr int kOtherWidthListed = 10;

    QString fileName;
    QString path;
    qint64 records = 0;
    qint64 bytes = 0;
    int nominalWidth = 0;
    qint64 otherWidthRecords = 0;
    // Numbers (from 1) of the first kOtherWidthListed records of another width.
    QList<qint64> firstOtherWidth;
};

} // namespace agregar
