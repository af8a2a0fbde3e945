#include "FolderLock.h"

#include "ExportMessages.h"
#include "FolderEntries.h"
#include "SystemMessage.h"
#include "session/Errors.h"
#include "session/ShownPath.h"
#include "session/WindowsFileNames.h"

#include <QDir>
#include <QStringList>
#include <QSysInfo>

#include <windows.h>

namespace agregar {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A run that ends removes the file while others may still have it open: until they
// close it, the name refuses to open ("access denied"). Tries for about a second.
constexpr int kDeletePendingTries = 100;

QString lockPath(const QString &folder)
{
    return QDir::toNativeSeparators(folder + QDir::separator() + QLatin1String(FolderLock::kFileName));
}

// The lock covers one byte far past the owner's name: a Windows lock keeps every other
// handle from reading what it covers.
OVERLAPPED lockedByte()
{
    OVERLAPPED at{};
    at.OffsetHigh = 1;
    return at;
}

bool sameFile(const BY_HANDLE_FILE_INFORMATION &a, const BY_HANDLE_FILE_INFORMATION &b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
        && a.nFileIndexLow == b.nFileIndexLow;
}

// "processo 4711 em host" from the owner's lock file, or empty when it has not written it yet.
QString owner(HANDLE file)
{
    char buffer[256];
    OVERLAPPED start{};
    DWORD n = 0;
    if (!ReadFile(file, buffer, sizeof buffer - 1, &n, &start) || n == 0)
        return {};
    const QStringList fields = QString::fromUtf8(buffer, int(n)).trimmed().split(u' ');
    if (fields.size() != 2)
        return {};
    return QStringLiteral("processo %1 em %2").arg(fields[0], fields[1]);
}

// Whether path names the file that file is open on.
bool names(const std::wstring &path, const BY_HANDLE_FILE_INFORMATION &file)
{
    const HANDLE named = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool looked = GetFileInformationByHandle(named, &info);
    CloseHandle(named);
    return looked && sameFile(info, file);
}

} // namespace

struct FolderLock::Held
{
    std::wstring path;
    HANDLE file = INVALID_HANDLE_VALUE;
};

FolderLock::FolderLock(const FolderEntries &folder)
{
    const QString shown = lockPath(folder.path());
    const std::wstring path = WindowsFileNames::longPath(shown);
    const QString notRegular =
        QStringLiteral("%1 não é um arquivo comum; a exportação guarda nele a sua trava.").arg(shown);
    // As on other systems, one that got the lock on a file just removed tries again.
    for (int tries = 1;; ++tries) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            const DWORD attributes = GetFileAttributesW(path.c_str());
            const bool noLockFile = attributes == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                throw FileError(notRegular);
            // No lock file there, and none may be made: the folder refuses this user's files
            // (a file whose removal is pending answers "access denied", not "not found").
            if (error == ERROR_WRITE_PROTECT || (error == ERROR_ACCESS_DENIED && noLockFile))
                throw FileError(ExportMessages::pastaSemGravacao(QDir::toNativeSeparators(folder.path())));
            if (error == ERROR_ACCESS_DENIED && tries < kDeletePendingTries) {
                Sleep(10);
                continue;
            }
            // Denied for longer than a removal takes: a file whose permissions keep this
            // user out, which a killed run of another user left.
            if (error == ERROR_ACCESS_DENIED) {
                throw FileError(QStringLiteral("%1: %2. Uma exportação interrompida de outro usuário deixou esse "
                                               "arquivo, que este usuário não tem permissão para abrir: remova-o e "
                                               "exporte de novo.")
                                    .arg(shown, systemMessage(int(error))));
            }
            throw FileError(QStringLiteral("%1: %2").arg(shown, systemMessage(int(error))));
        }
        BY_HANDLE_FILE_INFORMATION opened{};
        if (!GetFileInformationByHandle(file, &opened) || (opened.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            || ((opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && WindowsFileNames::isLink(file))
            || GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            throw FileError(notRegular);
        }
        OVERLAPPED at = lockedByte();
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            const DWORD error = GetLastError();
            const QString by = owner(file);
            CloseHandle(file);
            if (error != ERROR_LOCK_VIOLATION)
                throw FileError(QStringLiteral("%1: %2").arg(shown, systemMessage(int(error))));
            throw FileError(
                QStringLiteral("A pasta %1 está em uso por outra exportação%2; tente de novo quando ela terminar.")
                    .arg(shownPath(folder.path()), by.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(by)));
        }
        if (names(path, opened)) {
            m_held = std::make_unique<Held>(Held{path, file});
            break;
        }
        CloseHandle(file);
    }
    // The owner's name is only for messages: failing to write it does not stop the run.
    const QByteArray me =
        QByteArray::number(qint64(GetCurrentProcessId())) + ' ' + QSysInfo::machineHostName().toUtf8() + '\n';
    DWORD written = 0;
    [[maybe_unused]] const bool named = SetFilePointerEx(m_held->file, LARGE_INTEGER{}, nullptr, FILE_BEGIN)
        && SetEndOfFile(m_held->file) && WriteFile(m_held->file, me.constData(), DWORD(me.size()), &written, nullptr)
        && written == DWORD(me.size());
}

FolderLock::~FolderLock()
{
    DeleteFileW(m_held->path.c_str());
    CloseHandle(m_held->file);
}

} // namespace agregar
