#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace agregar {

// What a run is about to do to the folder's names once its files are written: each
// temporary file moved in under its final name, each earlier file without records
// removed. Written to disk whole before the first step, so that a run killed between
// two steps leaves the rest to the next one; its last line carries a digest of the
// lines before it, so that a journal cut short by a kill while it was written is
// known as such (and then nothing was moved yet).
class RenameJournal
{
public:
    static constexpr char kFileName[] = ".agregar.journal";
    // A journal longer than this is no journal of ours.
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    struct Step
    {
        QByteArray tmpName; // empty for a removal
        QString name;       // the final name
    };

    void moveIn(const QByteArray &tmpName, const QString &name) { m_steps.push_back({tmpName, name}); }
    void remove(const QString &name) { m_steps.push_back({{}, name}); }

    const std::vector<Step> &steps() const { return m_steps; }

    QByteArray toBytes() const;
    // nullopt for anything but a whole journal whose names are plain names in the folder.
    static std::optional<RenameJournal> fromBytes(const QByteArray &bytes);

private:
    std::vector<Step> m_steps;
};

} // namespace agregar
