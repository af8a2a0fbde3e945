/*
 * Writes and reads the rename journal. toBytes emits a header line, then one tab-separated line
 * per step in order, then "end " with a SHA-256 hex digest of everything before it. fromBytes
 * rejects bytes whose header, final newline or digest do not match, then reparses each step line.
 * It keeps a move only when its temporary name matches TemporaryName, and it keeps a removal only
 * when its name is plain.
 */
#include "RenameJournal.h"

#include "TemporaryName.h"

#include <QCryptographicHash>
#include <QList>

namespace agregar {

namespace {

constexpr QByteArrayView kHeader("agregar rename journal 1\n");
constexpr QByteArrayView kMove("move");
constexpr QByteArrayView kRemove("remove");
constexpr QByteArrayView kEnd("end ");
constexpr QByteArrayView kEndLine("\nend ");

QByteArray digest(QByteArrayView lines)
{
    return QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex();
}

// A name the folder holds itself: never a path, a hidden name or one the journal's
// lines could not carry.
bool isPlainName(QByteArrayView name)
{
    // Control bytes include tab and newline, so a plain name cannot split a journal line into
    // extra fields or lines.
    if (name.isEmpty() || name.startsWith('.'))
        return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

} // namespace

QByteArray RenameJournal::toBytes() const
{
    QByteArray lines = kHeader.toByteArray();
    for (const Step &step : m_steps) {
        if (step.tmpName.isEmpty())
            lines += kRemove.toByteArray() + '\t' + step.name.toUtf8() + '\n';
        else
            lines += kMove.toByteArray() + '\t' + step.tmpName + '\t' + step.name.toUtf8() + '\n';
    }
    // The digest covers the header and every step line, each ending in '\n', and is written as
    // lowercase hex after "end ".
    return lines + kEnd.toByteArray() + digest(lines) + '\n';
}

std::optional<RenameJournal> RenameJournal::fromBytes(const QByteArray &bytes)
{
    if (!bytes.startsWith(kHeader) || !bytes.endsWith('\n'))
        return std::nullopt;
    const qsizetype endAt = bytes.lastIndexOf(kEndLine);
    if (endAt < 0)
        return std::nullopt;
    // With no steps, endAt is the header's final newline, so lines is the header alone and sum is
    // the text between "end " and the last newline.
    const QByteArrayView lines = QByteArrayView(bytes).first(endAt + 1);
    const QByteArrayView sum = QByteArrayView(bytes).sliced(endAt + 1 + kEnd.size()).chopped(1);
    if (sum != digest(lines))
        return std::nullopt;

    RenameJournal journal;
    // Splitting leaves an empty piece after the last newline, and the check below skips it.
    const QList<QByteArray> stepLines = lines.sliced(kHeader.size()).toByteArray().split('\n');
    for (const QByteArray &line : stepLines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        // A single line of any other shape rejects the whole journal rather than keeping the lines
        // before it.
        if (fields.size() == 3 && fields[0] == kMove && TemporaryName::matches(fields[1]) && isPlainName(fields[2]))
            journal.moveIn(fields[1], QString::fromUtf8(fields[2]));
        else if (fields.size() == 2 && fields[0] == kRemove && isPlainName(fields[1]))
            journal.remove(QString::fromUtf8(fields[1]));
        else
            return std::nullopt;
    }
    return journal;
}

} // namespace agregar
