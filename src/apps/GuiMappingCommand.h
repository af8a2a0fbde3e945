#pragma once

#include <QCommandLineParser>

namespace agregar {

// `agregar gui mapping --connection FILE [--company N]`: opens the product mapping
// window on its own, as a developer and support tool. --company makes N the session's
// current company before the window opens. Needs a QApplication. Exit codes: 0 the
// window was closed; 2 a usage error; 1 a database or file error before it opened.
class GuiMappingCommand
{
public:
    static QList<QCommandLineOption> options();
    static QStringList required();
    static int run(const QCommandLineParser &parser);
};

} // namespace agregar
