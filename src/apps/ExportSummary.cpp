/*
 * Builds the text printed on stdout after an export. For each written file it gives a line with
 * its records, bytes and the values cut to fit, then a line about characters replaced by "?" when
 * there are any; removed files come last. Each detail list shows the first items the report
 * recorded and ends with "..." when the total is larger.
 */
#include "ExportSummary.h"
#include "session/ShownPath.h"

#include <QStringList>

namespace agregar {

namespace {

// The first items listed, and "..." when there are more.
QString listed(QStringList items, qint64 total)
{
    // Two items with a total of 5 give "a, b, ..."; when the total equals the count, no ellipsis
    // is added.
    if (total > items.size())
        items.append(QStringLiteral("..."));
    return items.join(QStringLiteral(", "));
}

QString fileLine(const FileReport &f)
{
    // The singular "registro" is used only for exactly 1 record; 0 records reads "registros".
    QString line = QStringLiteral("%1: %2 %3, %4 bytes")
                       .arg(shownPath(f.path))
                       .arg(f.records)
                       .arg(f.records == 1 ? QStringLiteral("registro") : QStringLiteral("registros"))
                       .arg(f.bytes);
    if (f.cutValues > 0) {
        QStringList values;
        for (const CutValue &v : f.firstCutValues)
            values.append(QStringLiteral("registro %1 %2").arg(v.record).arg(v.field));
        line += QStringLiteral(", %1 %2 para caber (%3)")
                    .arg(f.cutValues)
                    .arg(f.cutValues == 1 ? QStringLiteral("valor cortado") : QStringLiteral("valores cortados"))
                    .arg(listed(values, f.cutValues));
    }
    return line;
}

// The characters of a file that its code page lacks, each written as "?".
QString replacedLine(const FileReport &f)
{
    QStringList characters;
    for (const ReplacedCharacter &c : f.firstReplaced)
        characters.append(QStringLiteral("registro %1 %2 \"%3\"").arg(c.record).arg(c.field, c.character));
    const QString what = f.replacedCharacters == 1
        ? QStringLiteral("1 caractere que a página de código %1 não tem foi gravado").arg(f.codePage)
        : QStringLiteral("%1 caracteres que a página de código %2 não tem foram gravados")
              .arg(f.replacedCharacters)
              .arg(f.codePage);
    // The path, the count text and the list are filled in one pass, so a path containing "%1" is
    // left as it is.
    return QStringLiteral("%1: %2 como \"?\" (%3)")
        .arg(shownPath(f.path), what, listed(characters, f.replacedCharacters));
}

} // namespace

QString exportSummary(const ExportOutcome &outcome)
{
    QString text;
    for (const FileReport &f : outcome.files) {
        text += fileLine(f) + u'\n';
        // A file's replaced-character line comes right after its own file line.
        if (f.replacedCharacters > 0)
            text += replacedLine(f) + u'\n';
    }
    // Removed files are listed after all written files.
    for (const QString &path : outcome.removedFiles)
        text += QStringLiteral("%1: sem registros; o arquivo anterior foi removido\n").arg(shownPath(path));
    return text;
}

} // namespace agregar
