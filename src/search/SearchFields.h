#pragma once

#include <QString>
#include <QStringList>

namespace agregar {

// A field named ROWID (in any case) is never shown nor offered for a search, yet counts in
// the dialog's field positions and can be the returned field.
bool isRowIdField(const QString &name);

// The search bar's field list for a result: every field in order, the last ROWID field
// taken out; selected is the entry of field defaultField (1-based over all fields,
// ROWID included), -1 when that position is outside the fields or is the ROWID field.
struct SearchFieldList
{
    QStringList entries;
    int selected = -1;

    static SearchFieldList of(const QStringList &fields, int defaultField);
};

} // namespace agregar
