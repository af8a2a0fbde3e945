#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>

namespace agregar::test {

// One of the built programs (bin/agregar, bin/agregar-host) run as a batch user runs it:
// no terminal on any of its streams.
struct ProgramRun
{
    int exitCode = kDidNotEnd; // minus the signal that ended the program, when one did
    static constexpr int kDidNotEnd = -1000;
    QString out;
    QString err;

    // What a program prints on stderr for a usage error; invocation as "agregar export".
    static QString usageError(const QString &invocation, const QString &problem)
    {
        return QStringLiteral("%1: %2\nVeja '%1 --help'.\n").arg(invocation, problem);
    }

    // A program's text with its lines ended as on Linux: Windows' C runtime ends them
    // with CR LF on a stream in text mode.
    static QString lines(const QByteArray &text)
    {
        QString decoded = QString::fromUtf8(text);
#if defined(Q_OS_WIN)
        decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
        return decoded;
    }

    // env: the program's environment; inChild runs in the child before the program starts.
    static ProgramRun of(const QString &program, const QStringList &arguments,
                         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                         const std::function<void()> &inChild = {})
    {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.setProcessEnvironment(env);
        if (inChild) {
#if defined(Q_OS_UNIX)
            process.setChildProcessModifier(inChild);
#else
            return {kDidNotEnd, {}, QStringLiteral("no child process modifier on this system")};
#endif
        }
        process.start(qEnvironmentVariable("AGREGAR_BIN_DIR") + u'/' + program, arguments);
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -process.exitCode(),
                lines(process.readAllStandardOutput()), lines(process.readAllStandardError())};
    }
};

} // namespace agregar::test
