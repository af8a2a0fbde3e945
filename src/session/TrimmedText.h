#pragma once

#include <QStringView>

namespace agregar {

// Text trimmed of leading and trailing spaces and control characters (every character
// up to U+0020), as the host's toolkit trims; QString::trimmed keeps the controls that
// are no white space.
QStringView trimmedOfControls(QStringView text);

} // namespace agregar
