#pragma once

#include <QProcess>
#include <QStringList>

namespace agregar::test {

// One of the built programs (bin/agregar, bin/agregar-host) run as a batch user runs it:
// no terminal on any of its streams.
struct ProgramRun
{
    int exitCode = -1; // -1 when it crashed or did not end
    QString out;
    QString err;

    // What a program prints on stderr for a usage error; invocation as "agregar export".
    static QString usageError(const QString &invocation, const QString &problem)
    {
        return QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(invocation, problem);
    }

    static ProgramRun of(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(qEnvironmentVariable("AGREGAR_BIN_DIR") + u'/' + program, arguments);
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

} // namespace agregar::test
