/*
 * Skips characters up to U+0020 from each end; a text made only of such characters yields an empty
 * view.
 */
#include "TrimmedText.h"

namespace agregar {

QStringView trimmedOfControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace agregar
