/*
 * Splits NAME=VALUE text into pairs kept in file order and looks names up by a linear scan in
 * which the first case-insensitive match wins; host bytes are first decoded with the
 * installation's code page.
 */
#include "ConnectionBlock.h"

#include "CodePage.h"

namespace agregar {

ConnectionBlock ConnectionBlock::parse(const QString &text)
{
    ConnectionBlock block;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // For "A=1\n", the pass at start 4 finds an empty line and stops; empty text makes a single
    // empty pass.
    while (start <= size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" are skipped.
        if (eq >= 0)
            block.m_lines.append({line.left(eq).toString(), line.mid(eq + 1).toString()});
        if (end >= size)
            break;
        // CR LF counts as one break, so no empty line appears between them.
        start = end + ((text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ? 2 : 1);
    }
    return block;
}

ConnectionBlock ConnectionBlock::fromHostBytes(const char *block)
{
    if (!block)
        return {};
    return parse(CodePage::installation().decode(QByteArray(block)));
}

QString ConnectionBlock::value(const QString &name) const
{
    for (const auto &line : m_lines) {
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    }
    return {};
}

bool ConnectionBlock::contains(const QString &name) const
{
    for (const auto &line : m_lines) {
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace agregar
