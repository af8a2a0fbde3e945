#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace agregar::test {

// A run of another process (export_folder_holder's "commit") killed in the middle of
// its commit: it writes "new NAME\r\n" as each NAME, leaves out each -NAME, and is
// killed once steps steps of its commit are done (0: its journal on disk, 1: the first
// file moved in, ...). Empty when it was, else what went wrong.
inline QString killRunAfter(const QString &folder, int steps, const QStringList &names)
{
    QProcess run;
    run.start(QCoreApplication::applicationDirPath() + QStringLiteral("/export_folder_holder"),
              QStringList{QStringLiteral("commit"), folder, QString::number(steps)} + names);
    QByteArray said;
    while (!said.contains("stopped") && run.waitForReadyRead(30000))
        said += run.readAllStandardOutput();
    if (!said.contains("stopped")) {
        run.kill();
        run.waitForFinished();
        return run.errorString() + u' ' + QString::fromLocal8Bit(run.readAllStandardError());
    }
    run.kill();
    run.waitForFinished();
    return {};
}

// What the killed run wrote as name.
inline QByteArray newContents(const QString &name)
{
    return "new " + name.toLatin1() + "\r\n";
}

} // namespace agregar::test
