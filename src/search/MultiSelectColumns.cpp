#include "MultiSelectColumns.h"

#include "session/Errors.h"

namespace agregar {

MultiSelectColumns MultiSelectColumns::of(const QStringList &fields, bool multi, const QString &activeField)
{
    const int first = multi ? 0 : 1; // single choice leaves the check column out
    const int count = int(fields.size());
    if (first + count > Count)
        throw Error(QStringLiteral("A grade não tem colunas para os %1 campos do resultado.").arg(count));

    MultiSelectColumns columns;
    columns.field.fill(-1);
    columns.visible.fill(false);
    int active = -1;
    int sel = -1;
    for (int i = 0; i < count; ++i) {
        const QString name = fields[i].toUpper();
        if (!activeField.isEmpty() && name == activeField)
            active = i;
        if (multi && name == u"SEL")
            sel = i;
    }
    // grdAtivo takes the active-state field by its name; a field that reaches its
    // position takes it over.
    if (active >= 0)
        columns.field[Active] = active;
    for (int i = 0; i < count; ++i)
        columns.field[first + i] = i;

    // With the active-state field last, this shows every field to show and hides its
    // column and every column left without a field.
    const int shown = count - (active >= 0 ? 1 : 0);
    columns.visible[Selection] = multi;
    for (int column = 1; column < Active; ++column)
        columns.visible[column] = multi ? column < shown : column <= shown;
    columns.sizeToContents = shown > 3;

    columns.entries = fields;
    // The later entry first, so that the earlier one keeps its position.
    if (sel >= 0 && sel > active)
        columns.entries.removeAt(sel);
    if (active >= 0)
        columns.entries.removeAt(active);
    if (sel >= 0 && sel < active)
        columns.entries.removeAt(sel);
    return columns;
}

} // namespace agregar
