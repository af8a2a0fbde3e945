#include "ExportFolder.h"

#include "FolderEntries.h"
#include "FolderLock.h"
#include "RenameJournal.h"
#include "TemporaryName.h"
#include "session/Errors.h"
#include "session/ShownPath.h"

#include <QDir>

namespace agregar {

namespace {

QByteArray journalName()
{
    return QByteArray(RenameJournal::kFileName);
}

QString describe(EntryKind kind)
{
    switch (kind) {
    case EntryKind::SymbolicLink:
        return QStringLiteral("um link simbólico");
    case EntryKind::Folder:
        return QStringLiteral("uma pasta");
    default:
        return QStringLiteral("um arquivo especial");
    }
}

} // namespace

ExportFolder::ExportFolder(const QString &folder) : m_folder(folder), m_entries(std::make_unique<FolderEntries>(folder))
{
    m_lock = std::make_unique<FolderLock>(*m_entries);
    completeJournal();
    removeLeftovers();
}

ExportFolder::~ExportFolder()
{
    for (Temporary &temporary : m_temporaries) {
        temporary.file.reset();
        // Once the journal is on disk its files are the next opening's to move in.
        if (!temporary.movedIn && !m_journalWritten)
            m_entries->discard(temporary.tmpName);
    }
    m_lock.reset();
}

QString ExportFolder::finalPath(const QString &name) const
{
    return m_folder + QDir::separator() + name;
}

void ExportFolder::requireReplaceable(const QString &name) const
{
    const EntryKind kind = m_entries->kind(name);
    if (kind == EntryKind::Missing || kind == EntryKind::Regular)
        return;
    const QString path = shownPath(finalPath(name));
    if (kind == EntryKind::ReadOnly)
        throw FileError(
            QStringLiteral("%1 é somente leitura; a exportação não o substitui e não gravou nada.").arg(path));
    throw FileError(QStringLiteral("%1 é %2; a exportação só substitui arquivos comuns e não gravou nada.")
                        .arg(path, describe(kind)));
}

QIODevice &ExportFolder::create(const QString &name)
{
    Temporary temporary;
    temporary.name = name;
    // A name never taken before: the file is a new one of ours.
    do {
        temporary.tmpName = TemporaryName::random();
        temporary.file = m_entries->createNew(temporary.tmpName, name);
    } while (!temporary.file);
    if (m_diskFullAfter >= 0)
        temporary.file->failWritesPast(m_diskFullAfter);
    m_temporaries.push_back(std::move(temporary));
    return m_temporaries.back().file->device();
}

void ExportFolder::leaveOut(const QString &name)
{
    m_leftOut.append(name);
}

// The temporary file is whole on disk and still the one the run wrote.
void ExportFolder::check(Temporary &temporary)
{
    m_entries->flush(*temporary.file, temporary.name);
    if (!m_entries->names(temporary.tmpName, *temporary.file)) {
        throw FileError(QStringLiteral("%1: seu arquivo temporário %2 foi removido ou substituído durante a exportação")
                            .arg(shownPath(finalPath(temporary.name)), QString::fromLatin1(temporary.tmpName)));
    }
}

QStringList ExportFolder::commit()
{
    for (Temporary &temporary : m_temporaries) {
        check(temporary);
        requireReplaceable(temporary.name);
    }
    for (const QString &name : std::as_const(m_leftOut))
        requireReplaceable(name);

    // Each temporary file is on disk (check() flushed it), and the flush of the folder
    // that writing the journal ends with makes their names durable too: record the moves
    // before the first of them.
    RenameJournal journal;
    for (const Temporary &temporary : m_temporaries)
        journal.moveIn(temporary.tmpName, temporary.name);
    for (const QString &name : std::as_const(m_leftOut))
        journal.remove(name);
    try {
        m_entries->writeDurably(journalName(), journal.toBytes());
    } catch (const FileError &) {
        m_entries->discard(journalName());
        throw;
    }
    m_journalWritten = true;
    int steps = 0;
    stepDone(steps);

    // From here on each step is one rename or removal in the same folder.
    QStringList movedIn;
    const auto failed = [&](const FileError &error) {
        QString text = error.message();
        if (!movedIn.isEmpty())
            text += QStringLiteral(" (já trocados por esta exportação: %1)").arg(movedIn.join(QStringLiteral(", ")));
        return FileError(text + QStringLiteral("; a próxima exportação nesta pasta completa a troca dos arquivos."));
    };
    for (Temporary &temporary : m_temporaries) {
        try {
            m_entries->moveIn(*temporary.file, temporary.tmpName, temporary.name);
        } catch (const FileError &error) {
            throw failed(error);
        }
        temporary.movedIn = true;
        movedIn.append(temporary.name);
        stepDone(++steps);
    }
    QStringList removed;
    for (const QString &name : std::as_const(m_leftOut)) {
        try {
            if (m_entries->remove(name)) {
                removed.append(finalPath(name));
                movedIn.append(name);
            }
        } catch (const FileError &error) {
            throw failed(error);
        }
        stepDone(++steps);
    }
    m_entries->syncEntries();
    m_entries->remove(QString::fromLatin1(journalName()));
    m_journalWritten = false;
    m_entries->syncEntries();
    return removed;
}

void ExportFolder::stepDone(int steps) const
{
    if (m_stepHook)
        m_stepHook(steps);
}

// A whole journal is a run killed between its moves: they are done again, which moves
// what is still to move and leaves what already moved. One cut short by a kill while
// it was written means no move was done yet: it goes, and its temporary files with
// the other leftovers.
void ExportFolder::completeJournal()
{
    const std::optional<QByteArray> bytes = m_entries->readSmall(journalName(), RenameJournal::kMaxBytes);
    if (!bytes)
        return;
    const std::optional<RenameJournal> journal =
        bytes->size() <= RenameJournal::kMaxBytes ? RenameJournal::fromBytes(*bytes) : std::nullopt;
    if (journal) {
        CompletedRun completed;
        try {
            for (const RenameJournal::Step &step : journal->steps()) {
                if (!step.tmpName.isEmpty()) {
                    m_entries->moveLeftIn(step.tmpName, step.name);
                    completed.movedIn.append(step.name);
                } else if (m_entries->remove(step.name)) {
                    completed.removed.append(step.name);
                }
            }
            m_entries->syncEntries();
        } catch (const FileError &error) {
            throw FileError(QStringLiteral("%1: a exportação anterior nesta pasta parou no meio da troca dos arquivos, "
                                           "e esta não a pôde completar; o registro da troca fica em %2.")
                                .arg(error.message(), m_entries->nativePath(QString::fromLatin1(journalName()))));
        }
        if (!journal->steps().empty())
            m_completedRun = completed;
    }
    m_entries->remove(QString::fromLatin1(journalName()));
    m_entries->syncEntries();
}

void ExportFolder::removeLeftovers()
{
    for (const QByteArray &name : m_entries->regularFiles(TemporaryName::matches))
        m_entries->discard(name);
}

} // namespace agregar
