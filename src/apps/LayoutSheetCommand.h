#pragma once

#include <QCommandLineParser>

namespace agregar {

// `agregar layout-sheet --connection FILE --out FILE.pdf [--company N]`: writes the
// import layout sheet, as the mapping window previews it, into a PDF file. --company
// makes N the session's current company first (the logo is that company's). Needs a
// QGuiApplication, on any platform (offscreen will do). Exit codes: 0 written; 2 a
// usage error; 1 a database or file error (an earlier file of that name stays as it was).
class LayoutSheetCommand
{
public:
    static QList<QCommandLineOption> options();
    static QStringList required();
    static int run(const QCommandLineParser &parser);
};

} // namespace agregar
