#include "FolderEntries.h"

#include "SystemMessage.h"
#include "session/Errors.h"
#include "session/ShownPath.h"
#include "session/WindowsFileNames.h"

#include <QDir>
#include <QIODevice>

#include <algorithm>
#include <vector>

#include <windows.h>

namespace agregar {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Every file call takes the long form of the path: a folder past 260 characters too.
std::wstring wide(const QString &path)
{
    return WindowsFileNames::longPath(path);
}

// A reparse point of another kind than a link (a file kept in the cloud, as in a
// OneDrive folder, or a deduplicated one) is a file as any other.
bool isLink(HANDLE entry, DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && WindowsFileNames::isLink(entry);
}

// A rename failed with one of these while a virus scanner, the search indexer or a
// sync client has the file open for a moment: tried again for about two seconds.
constexpr int kBusyTries = 40;
constexpr DWORD kBusyWaitMs = 50;
bool busyForAMoment(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

FileError systemError(const QString &path, DWORD error)
{
    return FileError(QStringLiteral("%1: %2").arg(shownPath(path), systemMessage(int(error))));
}

// The system's own words ("in use by another process") say neither which file nor what to do.
FileError heldElsewhere(const QString &path)
{
    return FileError(QStringLiteral("O arquivo %1 está aberto em outro programa, que não deixa a exportação "
                                    "substituí-lo: feche-o nesse programa e exporte de novo.")
                         .arg(shownPath(path)));
}

bool sameFile(const BY_HANDLE_FILE_INFORMATION &a, const BY_HANDLE_FILE_INFORMATION &b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
        && a.nFileIndexLow == b.nFileIndexLow;
}

// Opens name itself, a link included, only to look at it.
HANDLE openToLook(const QString &path)
{
    return CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Writes straight to the file's handle, with no buffer between the run and the system:
// a write error shows at the write that met it, with the system's text.
class HandleFile : public QIODevice
{
public:
    explicit HandleFile(HANDLE handle) : m_handle(handle) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    void failWritesPast(qint64 bytes) { m_limit = bytes; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_limit >= 0 && m_written + length > m_limit) {
            length = m_limit - m_written;
            if (length <= 0) {
                setErrorString(systemMessage(ERROR_DISK_FULL));
                return -1;
            }
        }
        qint64 done = 0;
        while (done < length) {
            DWORD written = 0;
            if (!WriteFile(m_handle, data + done, DWORD(qMin<qint64>(length - done, 1 << 30)), &written, nullptr)) {
                setErrorString(systemMessage(int(GetLastError())));
                return done > 0 ? done : -1;
            }
            if (written == 0)
                break;
            done += written;
        }
        m_written += done;
        return done;
    }

private:
    HANDLE m_handle;
    qint64 m_written = 0;
    qint64 m_limit = -1; // none
};

} // namespace

struct FolderEntries::Native
{
    HANDLE dir = INVALID_HANDLE_VALUE;
};

struct NewFile::Native
{
    explicit Native(HANDLE file) : handle(file), device(file) {}
    void close()
    {
        device.close();
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    HANDLE handle;
    HandleFile device;
};

NewFile::NewFile(std::unique_ptr<Native> native) : m_native(std::move(native))
{
}

NewFile::~NewFile()
{
    m_native->close();
}

QIODevice &NewFile::device()
{
    return m_native->device;
}

void NewFile::failWritesPast(qint64 bytes)
{
    m_native->device.failWritesPast(bytes);
}

FolderEntries::FolderEntries(const QString &folder) : m_folder(folder), m_native(std::make_unique<Native>())
{
    // Held without sharing its removal: the folder keeps its path while the run uses it.
    const QString shown = QDir::toNativeSeparators(folder);
    m_native->dir = CreateFileW(wide(folder).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (m_native->dir == INVALID_HANDLE_VALUE)
        throw systemError(shown, GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(m_native->dir, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(m_native->dir);
        throw systemError(shown, ERROR_DIRECTORY);
    }
}

FolderEntries::~FolderEntries()
{
    CloseHandle(m_native->dir);
}

QString FolderEntries::nativePath(const QString &name) const
{
    return QDir::toNativeSeparators(m_folder + QDir::separator() + name);
}

EntryKind FolderEntries::kind(const QString &name) const
{
    const QString path = nativePath(name);
    const HANDLE entry = openToLook(path);
    if (entry == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return EntryKind::Missing;
        throw systemError(path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool looked = GetFileInformationByHandle(entry, &info);
    const DWORD error = GetLastError();
    const DWORD type = GetFileType(entry);
    const bool link = looked && isLink(entry, info.dwFileAttributes);
    CloseHandle(entry);
    if (!looked)
        throw systemError(path, error);
    // Junctions and mount points are refused as symbolic links are.
    if (link)
        return EntryKind::SymbolicLink;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return EntryKind::Folder;
    if (type != FILE_TYPE_DISK)
        return EntryKind::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return EntryKind::ReadOnly;

    // The move over a file fails while another process has it open without sharing
    // its removal: found out here, before any file is moved. A scanner's look at it
    // is waited out.
    HANDLE removable = INVALID_HANDLE_VALUE;
    for (int tries = 1; removable == INVALID_HANDLE_VALUE; ++tries) {
        removable = CreateFileW(wide(path).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (removable != INVALID_HANDLE_VALUE)
            break;
        const DWORD refused = GetLastError();
        if (refused == ERROR_FILE_NOT_FOUND)
            return EntryKind::Missing;
        if (refused == ERROR_SHARING_VIOLATION && tries == kBusyTries)
            throw heldElsewhere(path);
        if (refused != ERROR_SHARING_VIOLATION)
            throw systemError(path, refused);
        Sleep(kBusyWaitMs);
    }
    CloseHandle(removable);
    return EntryKind::Regular;
}

std::unique_ptr<NewFile> FolderEntries::createNew(const QByteArray &tmpName, const QString &name)
{
    // CREATE_NEW never opens what was there, a link included. Shared for reading alone:
    // while the run writes it, no one else can write, remove or rename the file. Held
    // with the right to remove it, the run renames it through this handle, and another
    // program can open it only sharing its removal: a virus scanner cannot stop the move.
    const HANDLE file = CreateFileW(wide(nativePath(QString::fromLatin1(tmpName))).c_str(),
                                    GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return nullptr;
        throw systemError(nativePath(name), error);
    }
    return std::make_unique<NewFile>(std::make_unique<NewFile::Native>(file));
}

void FolderEntries::flush(NewFile &file, const QString &name)
{
    if (!FlushFileBuffers(file.m_native->handle)) {
        const DWORD error = GetLastError();
        throw systemError(nativePath(name), error);
    }
}

bool FolderEntries::names(const QByteArray &tmpName, const NewFile &file) const
{
    BY_HANDLE_FILE_INFORMATION written{};
    if (!GetFileInformationByHandle(file.m_native->handle, &written))
        return false;
    const HANDLE entry = openToLook(nativePath(QString::fromLatin1(tmpName)));
    if (entry == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION named{};
    const bool looked = GetFileInformationByHandle(entry, &named);
    const bool link = looked && isLink(entry, named.dwFileAttributes);
    CloseHandle(entry);
    return looked && !link && sameFile(written, named);
}

// Renamed while still open: between the last write and the move no other program can
// open the file without sharing its removal. The new name as the system's own path
// ("\??\C:\..."), which every Windows takes as it stands.
void FolderEntries::moveIn(NewFile &file, const QByteArray &, const QString &name)
{
    const std::wstring newName =
        (QStringLiteral("\\??\\") + WindowsFileNames::longPathText(nativePath(name)).mid(4)).toStdWString();
    const DWORD size = DWORD(sizeof(FILE_RENAME_INFO) + newName.size() * sizeof(wchar_t));
    std::vector<char> buffer(size, 0);
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(newName.size() * sizeof(wchar_t));
    std::copy(newName.begin(), newName.end(), rename->FileName);
    for (int tries = 1;; ++tries) {
        if (SetFileInformationByHandle(file.m_native->handle, FileRenameInfo, rename, size))
            break;
        const DWORD error = GetLastError();
        if (!busyForAMoment(error) || tries == kBusyTries)
            throw systemError(nativePath(name), error);
        Sleep(kBusyWaitMs);
    }
    file.m_native->close();
}

bool FolderEntries::moveLeftIn(const QByteArray &tmpName, const QString &name)
{
    for (int tries = 1;; ++tries) {
        if (MoveFileExW(wide(nativePath(QString::fromLatin1(tmpName))).c_str(), wide(nativePath(name)).c_str(),
                        MOVEFILE_REPLACE_EXISTING))
            return true;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return false;
        if (!busyForAMoment(error) || tries == kBusyTries)
            throw systemError(nativePath(name), error);
        Sleep(kBusyWaitMs);
    }
}

// FlushFileBuffers writes the file's data and its metadata; syncEntries() then writes
// the folder's entries.
void FolderEntries::writeDurably(const QByteArray &name, const QByteArray &contents)
{
    const QString path = nativePath(QString::fromLatin1(name));
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw systemError(path, GetLastError());
    const auto fail = [&](DWORD error) {
        CloseHandle(file);
        return systemError(path, error);
    };
    DWORD written = 0;
    if (!WriteFile(file, contents.constData(), DWORD(contents.size()), &written, nullptr))
        throw fail(GetLastError());
    // A short write without an error is a full disk.
    if (written != DWORD(contents.size()))
        throw fail(ERROR_DISK_FULL);
    if (!FlushFileBuffers(file))
        throw fail(GetLastError());
    CloseHandle(file);
    syncEntries();
}

std::optional<QByteArray> FolderEntries::readSmall(const QByteArray &name, qsizetype limit) const
{
    const QString path = nativePath(QString::fromLatin1(name));
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        throw systemError(path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    QByteArray contents;
    if (GetFileInformationByHandle(file, &info) && GetFileType(file) == FILE_TYPE_DISK
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isLink(file, info.dwFileAttributes)) {
        contents.resize(limit + 1);
        qsizetype done = 0;
        while (done < contents.size()) {
            DWORD n = 0;
            if (!ReadFile(file, contents.data() + done, DWORD(contents.size() - done), &n, nullptr)) {
                const DWORD error = GetLastError();
                CloseHandle(file);
                throw systemError(path, error);
            }
            if (n == 0)
                break;
            done += n;
        }
        contents.truncate(done);
    }
    CloseHandle(file);
    return contents;
}

bool FolderEntries::remove(const QString &name)
{
    if (DeleteFileW(wide(nativePath(name)).c_str()))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND)
        return false;
    throw systemError(nativePath(name), error);
}

void FolderEntries::discard(const QByteArray &tmpName) noexcept
{
    DeleteFileW(wide(nativePath(QString::fromLatin1(tmpName))).c_str());
}

// A folder's entries go to disk with a flush of the folder itself, opened for writing;
// NTFS does it. Where the file system or the share refuses it, the system writes them
// in its own time: a power cut may then undo the last renames, never cut a file short.
void FolderEntries::syncEntries()
{
    const HANDLE dir = CreateFileW(wide(m_folder).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE)
        return;
    FlushFileBuffers(dir);
    CloseHandle(dir);
}

QByteArrayList FolderEntries::regularFiles(bool (*matches)(QByteArrayView name)) const
{
    const QString shown = QDir::toNativeSeparators(m_folder);
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileExW(wide(nativePath(QStringLiteral("*"))).c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        throw systemError(shown, error);
    }
    QByteArrayList found;
    do {
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            continue;
        // For a reparse point the search gives its tag.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            && WindowsFileNames::reparseTagIsLink(entry.dwReserved0))
            continue;
        const QByteArray name = QString::fromWCharArray(entry.cFileName).toUtf8();
        if (matches(name))
            found.append(name);
    } while (FindNextFileW(find, &entry));
    const DWORD error = GetLastError();
    FindClose(find);
    if (error != ERROR_NO_MORE_FILES)
        throw systemError(shown, error);
    return found;
}

} // namespace agregar
