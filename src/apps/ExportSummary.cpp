#include "ExportSummary.h"

#include <QStringList>

namespace agregar {

namespace {

// The first items listed, and "..." when there are more.
QString listed(QStringList items, qint64 total)
{
    if (total > items.size())
        items.append(QStringLiteral("..."));
    return items.join(QStringLiteral(", "));
}

QString fileLine(const FileReport &f)
{
    QString line = QStringLiteral("%1: %2 records, %3 bytes").arg(f.path).arg(f.records).arg(f.bytes);
    if (f.otherWidthRecords > 0) {
        QStringList numbers;
        for (qint64 n : f.firstOtherWidth)
            numbers.append(QString::number(n));
        line += QStringLiteral(", %1 of another width than %2 (records %3)")
                    .arg(f.otherWidthRecords)
                    .arg(f.nominalWidth)
                    .arg(listed(numbers, f.otherWidthRecords));
    }
    if (f.cutValues > 0) {
        QStringList values;
        for (const CutValue &v : f.firstCutValues)
            values.append(QStringLiteral("record %1 %2").arg(v.record).arg(v.field));
        line += QStringLiteral(", %1 %2 cut to fit (%3)")
                    .arg(f.cutValues)
                    .arg(f.cutValues == 1 ? QStringLiteral("value") : QStringLiteral("values"))
                    .arg(listed(values, f.cutValues));
    }
    return line;
}

} // namespace

QString exportSummary(const ExportOutcome &outcome)
{
    QString text;
    for (const FileReport &f : outcome.files)
        text += fileLine(f) + u'\n';
    for (const QString &path : outcome.removedFiles)
        text += QStringLiteral("%1: no records; the earlier file was removed\n").arg(path);
    return text;
}

} // namespace agregar
