// Not a test: the other process of the export folder's tests. "lock FOLDER" holds the
// folder as a run does; "open FILE" keeps the file open for reading as a viewer does
// (on Windows sharing its reading and writing, not its removal). Prints "held" once it
// holds it, then waits for its input to end.
// "commit FOLDER STEPS NAME... -NAME..." is a run that writes "new NAME\r\n" as each
// NAME, leaves out each -NAME and commits; after STEPS steps of its commit (0: the
// journal on disk) it prints "stopped" and waits to be killed there.
#include "export/ExportFolder.h"
#include "session/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <cstdio>
#include <memory>

namespace {

void waitForInputToEnd()
{
    while (std::getchar() != EOF) {}
}

int commit(const QStringList &args)
{
    agregar::ExportFolder folder(args[2]);
    const int stopAt = args[3].toInt();
    for (const QString &name : args.mid(4)) {
        if (name.startsWith(u'-'))
            folder.leaveOut(name.mid(1));
        else if (folder.create(name).write("new " + name.toLatin1() + "\r\n") < 0)
            throw agregar::FileError(name);
    }
    folder.setStepHook([stopAt](int steps) {
        if (steps != stopAt)
            return;
        std::fputs("stopped\n", stdout);
        std::fflush(stdout);
        waitForInputToEnd();
    });
    folder.commit();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("commit")) {
        try {
            return commit(args);
        } catch (const agregar::Error &error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            return 1;
        }
    }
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
    waitForInputToEnd();
    return 0;
}
