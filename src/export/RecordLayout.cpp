/*
 * Sums the fields' nominal widths; an empty layout gives zero.
 */
#include "RecordLayout.h"

namespace agregar {

int RecordLayout::nominalWidth() const
{
    int width = 0;
    for (const FieldSpec &field : fields)
        width += field.width;
    return width;
}

} // namespace agregar
