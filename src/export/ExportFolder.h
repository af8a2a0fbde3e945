#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace agregar {

class FolderEntries;
class FolderLock;
class NewFile;

// The target folder of one run, which must hold one run's set of files at any time.
// Each file is written to a temporary file in the folder and moved in under its final
// name by commit(), once every file of the run has succeeded; until then the folder's
// files stay as they were, and a run that ends without commit() removes its temporary
// files. The folder is locked against other runs for the object's life.
//
// The moves are recorded on disk before the first of them, in a journal that the last
// one removes. Opening the folder completes the moves of a run killed between them
// (its temporary files were on disk before its journal was) and then removes the
// temporary files that a killed run left.
class ExportFolder
{
public:
    // The moves of a killed run that the opening completed.
    struct CompletedRun
    {
        QStringList movedIn; // the final names of its files, now in the folder
        QStringList removed; // earlier files it had no records for, removed now
    };

    // Called once the journal is on disk (0) and after each move or removal of the
    // commit (1, 2, ...): where a test stops a run between two of them.
    using StepHook = std::function<void(int stepsDone)>;

    // Throws FileError when the folder cannot be opened or another run holds it.
    explicit ExportFolder(const QString &folder);
    ~ExportFolder();
    ExportFolder(const ExportFolder &) = delete;
    ExportFolder &operator=(const ExportFolder &) = delete;

    // What the opening completed of a killed run; nullopt when there was nothing to do.
    const std::optional<CompletedRun> &completedRun() const { return m_completedRun; }

    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

    // Each temporary file created from now on takes no byte past bytes and then fails
    // as on a full disk: where a test fills the disk half-way through a file.
    void setDiskFullAfter(qint64 bytes) { m_diskFullAfter = bytes; }

    // The folder text, a separator and the name, joined as they stand.
    QString finalPath(const QString &name) const;

    // Throws FileError naming the file when name is in the folder as anything but a
    // regular file (a symbolic link, a folder, a device, ...): the run neither writes
    // through it nor replaces it. On Windows also when the system would refuse to
    // replace it: read-only, or open elsewhere without sharing its removal.
    void requireReplaceable(const QString &name) const;

    // A new temporary file, open for writing, that becomes name at commit(). An earlier
    // file of that name lends it its permissions. Throws FileError.
    QIODevice &create(const QString &name);

    // name has no records in this run: an earlier file of that name leaves the folder
    // at commit().
    void leaveOut(const QString &name);

    // Flushes the temporary files to disk, checks that they and the final names are as
    // they were, records the moves, then moves them in and removes the earlier files
    // left out. Returns the paths of the earlier files removed. Throws FileError; before
    // the first move the folder is then as it was, after it the journal and the files
    // not yet moved stay for the next opening to complete.
    QStringList commit();

private:
    struct Temporary
    {
        QString name; // the final name
        QByteArray tmpName;
        std::unique_ptr<NewFile> file;
        bool movedIn = false;
    };

    void completeJournal();
    void removeLeftovers();
    void check(Temporary &temporary);
    void stepDone(int steps) const;

    QString m_folder;
    std::unique_ptr<FolderEntries> m_entries;
    std::unique_ptr<FolderLock> m_lock;
    std::vector<Temporary> m_temporaries;
    QStringList m_leftOut;
    bool m_journalWritten = false;
    std::optional<CompletedRun> m_completedRun;
    StepHook m_stepHook;
    qint64 m_diskFullAfter = -1; // never
};

} // namespace agregar
