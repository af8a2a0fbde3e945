/*
 * Decides which field names the search bar offers. A ROWID name is matched without regard to case.
 * SearchFieldList::of copies the list, maps the 1-based default to an entry index, then removes
 * one ROWID entry and shifts the selection to match.
 */
#include "SearchFields.h"

namespace agregar {

bool isRowIdField(const QString &name)
{
    return name.toUpper() == u"ROWID";
}

SearchFieldList SearchFieldList::of(const QStringList &fields, int defaultField)
{
    SearchFieldList list;
    list.entries = fields;
    list.selected = defaultField >= 1 && defaultField <= fields.size() ? defaultField - 1 : -1;
    // Scanning from the end and breaking at the first hit removes only the last ROWID entry.
    // Example: fields A, ROWID, B with defaultField 3 give selected 2; ROWID at index 1 goes, and
    // selected becomes 1, which is still B.
    for (int i = int(list.entries.size()) - 1; i >= 0; --i) {
        if (!isRowIdField(list.entries[i]))
            continue;
        list.entries.removeAt(i);
        // The field selected before stays selected; the ROWID entry itself leaves none.
        if (list.selected == i)
            list.selected = -1;
        else if (list.selected > i)
            --list.selected;
        break;
    }
    return list;
}

} // namespace agregar
