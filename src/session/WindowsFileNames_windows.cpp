/*
 * Builds the "\\?\" long form of a path and classifies reparse tags for Windows file calls. isLink
 * reads the tag from an open handle and defers to reparseTagIsLink, which SystemFiles' look-up
 * also uses.
 */
#include "WindowsFileNames.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace agregar::WindowsFileNames {

QString longPathText(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\")))
        return native;
    // The prefix turns off the system's own cleaning of "." and "..", and of "/".
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A share path "\\server\share\x" becomes "\\?\UNC\server\share\x": its two leading separators
    // are dropped and UNC takes their place.
    if (absolute.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2);
    return QStringLiteral("\\\\?\\") + absolute;
}

std::wstring longPath(const QString &path)
{
    return longPathText(path).toStdWString();
}

bool reparseTagIsLink(unsigned long tag)
{
    return IsReparseTagNameSurrogate(tag);
}

bool isLink(void *handle)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return true;
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && reparseTagIsLink(tag.ReparseTag);
}

} // namespace agregar::WindowsFileNames
