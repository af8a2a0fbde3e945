#include "SystemFiles.h"

#include "Errors.h"
#include "WindowsFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace agregar {

namespace {

const QString kDevice = QStringLiteral("um arquivo especial");

// The names that stand for a device in every folder and with any extension (NUL,
// CON.txt, COM1), and the device namespace (\\.\pipe\NAME, \\.\COM1): opened, they would
// be the device, and a pipe could wait for ever.
bool namesDevice(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QStringLiteral("\\\\.\\")))
        return true;
    QString base = QFileInfo(native).fileName();
    base = base.left(base.indexOf(u'.') < 0 ? base.size() : base.indexOf(u'.'));
    while (base.endsWith(u' ') || base.endsWith(u':'))
        base.chop(1);
    base = base.toUpper();
    static const QStringList fixed{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                   QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QStringLiteral("COM")) || base.startsWith(QStringLiteral("LPT")))
        && base.at(3) >= u'1' && base.at(3) <= u'9';
}

QString failure(const QString &path, DWORD error)
{
    return QStringLiteral("%1: %2").arg(path, qt_error_string(static_cast<int>(error)));
}

} // namespace

std::optional<QString> SystemFiles::notRegularFile(const QString &path)
{
    if (namesDevice(path))
        return kDevice;
    const std::wstring native = WindowsFileNames::longPath(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing folder on the way is the opening's to report, with its own words.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        throw FileError(failure(path, error));
    }
    // A symbolic link or a junction: the attributes are the link's own. Other reparse
    // points (files kept in the cloud, deduplicated ones) are files all the same; the
    // export folder decides by the same tags.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(native.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            throw FileError(failure(path, GetLastError()));
        FindClose(search);
        if (WindowsFileNames::reparseTagIsLink(found.dwReserved0))
            return QStringLiteral("um link simbólico");
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return QStringLiteral("uma pasta");
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return kDevice;
    return std::nullopt;
}

std::optional<QString> SystemFiles::openRegularFile(QFile &file, const QString &path)
{
    if (namesDevice(path))
        return kDevice;
    if (QFileInfo(path).isDir())
        return QStringLiteral("uma pasta");
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        file.close();
        return kDevice;
    }
    return std::nullopt;
}

std::optional<QString> SystemFiles::syncToDisk(QFileDevice &file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (!FlushFileBuffers(handle))
        return qt_error_string(static_cast<int>(GetLastError()));
    return std::nullopt;
}

} // namespace agregar
