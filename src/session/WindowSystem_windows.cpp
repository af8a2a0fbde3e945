#include "WindowSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <iterator>

#include <windows.h>

namespace agregar {

namespace {
// Only a process in a window station without a visible desktop (a service) has none.
bool hasVisibleDesktop()
{
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr))
        return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// The host process's DPI awareness, in the numbers of the windows platform's
// "dpiawareness" option: 0 unaware, 1 system, 2 per monitor, 3 per monitor (version 2).
// The functions that tell are looked up, as older Windows (and wine) may lack them.
int hostDpiAwareness()
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Windows 10's context handles, named here as older headers lack them.
    using Context = HANDLE;
    const auto perMonitorV2 = reinterpret_cast<Context>(static_cast<INT_PTR>(-4));
    using ThreadContext = Context(WINAPI *)();
    using ContextsEqual = BOOL(WINAPI *)(Context, Context);
    using ContextAwareness = int(WINAPI *)(Context);
    const auto threadContext = reinterpret_cast<ThreadContext>(
        reinterpret_cast<void *>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto contextsEqual = reinterpret_cast<ContextsEqual>(
        reinterpret_cast<void *>(GetProcAddress(user32, "AreDpiAwarenessContextsEqual")));
    const auto contextAwareness = reinterpret_cast<ContextAwareness>(
        reinterpret_cast<void *>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (threadContext && contextsEqual && contextAwareness) {
        const Context context = threadContext();
        if (contextsEqual(context, perMonitorV2))
            return 3;
        const int awareness = contextAwareness(context); // -1 when invalid
        if (awareness >= 0 && awareness <= 2)
            return awareness;
    }
    using ProcessAwareness = HRESULT(WINAPI *)(HANDLE, int *);
    if (const HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        const auto processAwareness = reinterpret_cast<ProcessAwareness>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetProcessDpiAwareness")));
        int awareness = 0;
        if (processAwareness && processAwareness(nullptr, &awareness) == S_OK)
            return awareness;
    }
    using ProcessAware = BOOL(WINAPI *)();
    const auto processAware =
        reinterpret_cast<ProcessAware>(reinterpret_cast<void *>(GetProcAddress(user32, "IsProcessDPIAware")));
    return processAware && processAware() ? 1 : 0;
}

QString programFolder()
{
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD size = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    if (size == 0 || size >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(size))).absolutePath();
}

// The folders Qt looks for platform plug-ins in, in its order: the one the user names,
// "platforms" in each plug-in folder (QT_PLUGIN_PATH, Qt's own) and beside the program.
QStringList platformPluginFolders()
{
    QStringList folders;
    if (const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !chosen.isEmpty())
        folders.append(chosen);
    for (const QString &path : qEnvironmentVariable("QT_PLUGIN_PATH").split(u';', Qt::SkipEmptyParts))
        folders.append(path + QStringLiteral("/platforms"));
    // Qt's plug-in folders, the library's own among them when it named its folder.
    for (const QString &path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (const QString program = programFolder(); !program.isEmpty())
        folders.append(program + QStringLiteral("/platforms"));
    for (QString &folder : folders)
        folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    folders.removeDuplicates();
    return folders;
}
} // namespace

QString WindowSystem::ownPlatforms()
{
    // Qt takes the host's awareness as it is (a plug-in's application object sets none)
    // and scales its windows for it.
    return hasVisibleDesktop() ? QStringLiteral("windows:dpiawareness=%1;offscreen").arg(hostDpiAwareness())
                               : QStringLiteral("offscreen");
}

void WindowSystem::prepareOffScreenFonts()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        return;
    wchar_t windows[MAX_PATH] = {};
    const UINT size = GetWindowsDirectoryW(windows, MAX_PATH);
    if (size == 0 || size >= MAX_PATH)
        return;
    qputenv(
        "QT_QPA_FONTDIR",
        QDir::toNativeSeparators(QString::fromWCharArray(windows, int(size)) + QStringLiteral("/Fonts")).toLocal8Bit());
}

QString WindowSystem::paintingPlatforms()
{
    return ownPlatforms();
}

QString WindowSystem::whyOwnPlatformGaveWay()
{
    return QStringLiteral("o processo não tem área de trabalho interativa");
}

QString WindowSystem::whyNoPlatformPlugin(const QString &platforms, const QString &ownFolder)
{
    // An empty list is the user's choice alone, which has off screen in it.
    const QString list = platforms.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platforms;
    if (list.trimmed().isEmpty())
        return {};
    const QStringList folders = platformPluginFolders();
    QStringList files;
    QStringList broken;
    for (const QString &entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QString file = QStringLiteral("q%1.dll").arg(entry.section(u':', 0, 0).trimmed().toLower());
        files.append(file);
        for (const QString &folder : folders) {
            const QString path = folder + u'\\' + file;
            if (!QFileInfo(path).isFile())
                continue;
            // Loaded as Qt loads it next; kept loaded, so Qt finds it as it was checked.
            QPluginLoader loader(path);
            if (loader.load())
                return {};
            broken.append(QStringLiteral("%1 não pôde ser carregado (%2)").arg(path, loader.errorString()));
        }
    }
    if (!broken.isEmpty())
        return QStringLiteral("A biblioteca não pode abrir janelas: %1.").arg(broken.join(QStringLiteral("; ")));
    const QString home = QDir::toNativeSeparators(ownFolder.isEmpty() ? programFolder() : ownFolder);
    return QStringLiteral("A biblioteca não pode abrir janelas: nenhum plug-in de plataforma do Qt (%1) foi"
                          " encontrado em %2; a pasta \"platforms\" deve estar dentro de %3.")
        .arg(files.join(QStringLiteral(", ")), folders.join(QStringLiteral(", ")), home);
}

} // namespace agregar
