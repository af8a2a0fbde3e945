#pragma once

#include <QApplication>

#include <memory>

namespace agregar {

// The host stand-in's own application object for --modeless, on the window system the
// library would take and with Qt's own texts in Portuguese, as the library's own has
// them. Null, after saying why on the error stream, when it could only draw off screen,
// where nobody could close the window the host would wait for.
std::unique_ptr<QApplication> hostApplication();

} // namespace agregar
