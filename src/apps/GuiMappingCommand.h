#pragma once

#include <QStringList>

namespace agregar {

// `agregar gui mapping --connection FILE [--company N]`: opens the product mapping
// window on its own, as a developer and support tool; args are the arguments after
// "mapping". --company makes N the session's current company before the window opens.
// Needs a QApplication. Exit codes: 0 the window was closed; 2 a usage error; 1 a
// database or file error before the window opened.
int runGuiMappingCommand(const QStringList &args);

} // namespace agregar
