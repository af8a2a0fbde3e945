#pragma once

#include <QByteArrayList>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

namespace agregar {

// What a name in the folder is, looked at without following a link.
enum class EntryKind {
    Missing,
    Regular,
    ReadOnly, // a regular file the system refuses to replace (Windows)
    SymbolicLink,
    Folder,
    Other,
};

// A file the run created in the folder, open for writing until the object ends; the
// file stays in the folder.
class NewFile
{
public:
    struct Native; // the platform's open file
    explicit NewFile(std::unique_ptr<Native> native);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Unbuffered: a write error shows at the write that met it, with the system's text.
    QIODevice &device();

    // From now on the file takes no byte past bytes: the write that would go past them
    // takes what fits, and the next one fails as on a full disk, with the system's text.
    void failWritesPast(qint64 bytes);

private:
    friend class FolderEntries;
    std::unique_ptr<Native> m_native;
};

// The export folder as the system holds it for one run: open for the object's life,
// its entries reached by name in it and never through a link. Errors throw FileError
// with the path of the file concerned and the system's text.
class FolderEntries
{
public:
    struct Native; // the platform's open folder, for the lock kept in it

    // Throws FileError naming the folder.
    explicit FolderEntries(const QString &folder);
    ~FolderEntries();
    FolderEntries(const FolderEntries &) = delete;
    FolderEntries &operator=(const FolderEntries &) = delete;

    const QString &path() const { return m_folder; }
    const Native &native() const { return *m_native; }

    // The folder text, the native separator and the name, in native separators.
    QString nativePath(const QString &name) const;

    // What name is; Missing when nothing has it. On Windows a regular file that is
    // open elsewhere without sharing its removal throws, as the move over it would fail.
    EntryKind kind(const QString &name) const;

    // A new file tmpName, never one that was there: nullptr when the name is taken. An
    // earlier regular file name lends it its permissions (POSIX); on Windows no one else
    // can write, remove or rename it while it is open. Errors name name.
    std::unique_ptr<NewFile> createNew(const QByteArray &tmpName, const QString &name);

    // Flushes file's data to disk; errors name name.
    void flush(NewFile &file, const QString &name);

    // Whether tmpName in the folder is still file.
    bool names(const QByteArray &tmpName, const NewFile &file) const;

    // Moves file, created as tmpName, in as name, replacing an earlier name. Windows
    // closes the file first.
    void moveIn(NewFile &file, const QByteArray &tmpName, const QString &name);

    // Moves tmpName, a file no one holds open, in as name, replacing an earlier name;
    // false when nothing had the name tmpName.
    bool moveLeftIn(const QByteArray &tmpName, const QString &name);

    // Writes name anew with contents and returns once both the file and its entry in
    // the folder are on disk. On failure a part of it may be left.
    void writeDurably(const QByteArray &name, const QByteArray &contents);

    // The contents of name: nullopt when nothing has the name, empty when it is no
    // regular file, at most limit + 1 bytes.
    std::optional<QByteArray> readSmall(const QByteArray &name, qsizetype limit) const;

    // Removes name; false when nothing had that name.
    bool remove(const QString &name);

    // Removes tmpName if it is there, ignoring any failure.
    void discard(const QByteArray &tmpName) noexcept;

    // Makes the moves and removals so far durable.
    void syncEntries();

    // The regular files in the folder whose names match.
    QByteArrayList regularFiles(bool (*matches)(QByteArrayView name)) const;

private:
    QString m_folder;
    std::unique_ptr<Native> m_native;
};

} // namespace agregar
