#include "FolderEntries.h"

#include "SystemMessage.h"
#include "session/Errors.h"

#include <QDir>
#include <QIODevice>

#include <windows.h>

namespace agregar {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring wide(const QString &path)
{
    return path.toStdWString();
}

FileError systemError(const QString &path, DWORD error)
{
    return FileError(QStringLiteral("%1: %2").arg(path, systemMessage(int(error))));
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

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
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
        return done;
    }

private:
    HANDLE m_handle;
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

FolderEntries::FolderEntries(const QString &folder) : m_folder(folder), m_native(std::make_unique<Native>())
{
    // Held without sharing its removal: the folder keeps its path while the run uses it.
    const QString shown = QDir::toNativeSeparators(folder);
    m_native->dir = CreateFileW(wide(shown).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
    CloseHandle(entry);
    if (!looked)
        throw systemError(path, error);
    // Junctions and the like are refused as symbolic links are.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return EntryKind::SymbolicLink;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return EntryKind::Folder;
    if (type != FILE_TYPE_DISK)
        return EntryKind::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return EntryKind::ReadOnly;

    // The move over a file fails while another process has it open without sharing
    // its removal: found out here, before any file is moved.
    const HANDLE removable = CreateFileW(wide(path).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (removable == INVALID_HANDLE_VALUE) {
        const DWORD refused = GetLastError();
        if (refused == ERROR_FILE_NOT_FOUND)
            return EntryKind::Missing;
        throw systemError(path, refused);
    }
    CloseHandle(removable);
    return EntryKind::Regular;
}

std::unique_ptr<NewFile> FolderEntries::createNew(const QByteArray &tmpName, const QString &name)
{
    // CREATE_NEW never opens what was there, a link included. Shared for reading alone:
    // while the run writes it, no one else can write, remove or rename the file.
    const HANDLE file = CreateFileW(wide(nativePath(QString::fromLatin1(tmpName))).c_str(),
                                    GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, CREATE_NEW,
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
    CloseHandle(entry);
    return looked && !(named.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && sameFile(written, named);
}

void FolderEntries::moveIn(NewFile &file, const QByteArray &tmpName, const QString &name)
{
    // The move needs the file closed, as it shares its removal with no one.
    file.m_native->close();
    if (!MoveFileExW(wide(nativePath(QString::fromLatin1(tmpName))).c_str(), wide(nativePath(name)).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        throw systemError(nativePath(name), error);
    }
}

bool FolderEntries::moveLeftIn(const QByteArray &tmpName, const QString &name)
{
    if (MoveFileExW(wide(nativePath(QString::fromLatin1(tmpName))).c_str(), wide(nativePath(name)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND)
        return false;
    throw systemError(nativePath(name), error);
}

// FlushFileBuffers writes the file's data and its metadata, its entry in the folder
// with them; the moves that follow are written through.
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
        && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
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

// Each move returned only once it was on disk (MOVEFILE_WRITE_THROUGH); Windows has no
// flush of a folder's entries as such.
void FolderEntries::syncEntries()
{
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
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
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
