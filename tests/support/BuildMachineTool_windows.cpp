#include "BuildMachineTool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <windows.h>

namespace agregar::test {

namespace {

// wine's own export that names a Windows path as the Unix side sees it; null on a real
// Windows, whose tools run as they are.
using UnixFileNameFn = char *(__cdecl *)(const wchar_t *);

UnixFileNameFn wineUnixFileName()
{
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    return reinterpret_cast<UnixFileNameFn>(reinterpret_cast<void *>(address));
}

QString unixPath(UnixFileNameFn toUnix, const QString &path)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    char *unix = toUnix(native.c_str());
    if (!unix)
        return path;
    const QString converted = QString::fromLocal8Bit(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return converted;
}

QString shellQuoted(const QString &word)
{
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Under wine a Windows process gets no handle on a Unix child's output or end: the tool
// runs through /bin/sh, which leaves its output and exit status in files.
BuildMachineTool BuildMachineTool::run(const QString &program, const QStringList &arguments)
{
    BuildMachineTool result;
    const UnixFileNameFn toUnix = wineUnixFileName();
    if (!toUnix)
        return runAsChild(program, arguments);
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    QString command = shellQuoted(program);
    for (const QString &argument : arguments)
        command += u' ' + shellQuoted(QDir::isAbsolutePath(argument) ? unixPath(toUnix, argument) : argument);
    const QString folder = unixPath(toUnix, dir.path());
    command += QStringLiteral(" >%1/out 2>%1/err; echo $? >%1/status.tmp && mv %1/status.tmp %1/status")
                   .arg(shellQuoted(folder));
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}))
        return result;
    const QString status = dir.filePath(QStringLiteral("status"));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(status) && !deadline.hasExpired())
        QThread::msleep(20);
    bool ok = false;
    const int code = readAll(status).trimmed().toInt(&ok);
    result.exitCode = ok ? code : -1;
    result.out = readAll(dir.filePath(QStringLiteral("out")));
    result.err = readAll(dir.filePath(QStringLiteral("err")));
    return result;
}

} // namespace agregar::test
