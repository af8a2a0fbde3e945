// Not a test: the other process of the export folder's tests. "lock FOLDER" holds the
// folder as a run does; "open FILE" keeps the file open for reading as a viewer does
// (on Windows sharing its reading and writing, not its removal). Prints "held" once it
// holds it, then waits for its input to end.
#include "export/ExportFolder.h"
#include "session/Errors.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    std::unique_ptr<agregar::ExportFolder> folder;
    QFile file(args[2]);
    try {
        if (args[1] == QLatin1String("lock"))
            folder = std::make_unique<agregar::ExportFolder>(args[2]);
        else if (!file.open(QIODevice::ReadOnly))
            throw agregar::FileError(file.errorString());
    } catch (const agregar::Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
