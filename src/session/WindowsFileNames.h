#pragma once

#include <QString>

#include <string>

namespace agregar::WindowsFileNames {

// The path as every Windows file call takes it, past 260 characters too: absolute,
// cleaned, in native separators and prefixed "\\?\" ("\\?\UNC\server\share\..." for a
// share). Names already in the device namespace ("\\?\", "\\.\") are left as they are.
std::wstring longPath(const QString &path);

// The same path as text, for a test to read.
QString longPathText(const QString &path);

// Whether a reparse point of tag stands for another name (a symbolic link, a junction,
// a mount point, a WSL link): the export neither writes through one nor replaces it.
// Other reparse points (files kept in the cloud, deduplicated or compressed ones) are
// files as any other.
bool reparseTagIsLink(unsigned long tag);

// Whether the file open as handle (opened as itself, a reparse point not followed) is
// such a link; one whose tag cannot be read is taken for one.
bool isLink(void *handle);

} // namespace agregar::WindowsFileNames
