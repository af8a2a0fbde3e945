/*
 * Parses INI text into a flat hash of lower-case "section/key" names and decoded values. parse
 * splits the text into lines for every line-ending style and tracks the current section from
 * "[...]" lines. It hands the right side of each "key=value" line to valueOf, which drops unquoted
 * outer spaces and comments and calls escaped for backslash sequences; escaped uses hexDigit for
 * \x.
 */
#include "IniText.h"

#include <QStringList>

namespace agregar {

namespace {

QStringList linesOf(const QString &text)
{
    QString unified = text;
    // CRLF is joined first; replacing lone CR first would turn each CRLF into two line breaks.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // -1 marks a character that is not hex and ends the \x loop.
    return -1;
}

// One escape after a backslash at text[i]; i is left on its last character.
QString escaped(QStringView text, qsizetype &i)
{
    const QChar c = text[i];
    switch (c.unicode()) {
    case u'a':
        return QStringLiteral("\a");
    case u'b':
        return QStringLiteral("\b");
    case u'f':
        return QStringLiteral("\f");
    case u'n':
        return QStringLiteral("\n");
    case u'r':
        return QStringLiteral("\r");
    case u't':
        return QStringLiteral("\t");
    case u'v':
        return QStringLiteral("\v");
    case u'x': {
        char32_t code = 0;
        // Takes every hex digit that follows, with no length limit: "\x41" gives "A".
        while (i + 1 < text.size() && hexDigit(text[i + 1]) >= 0)
            code = code * 16 + static_cast<char32_t>(hexDigit(text[++i]));
        return QString::fromUcs4(&code, 1);
    }
    default:
        // Octal likewise takes all the 0-7 digits that follow: "\101" gives "A".
        if (c >= u'0' && c <= u'7') {
            char32_t code = c.unicode() - u'0';
            while (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'7')
                code = code * 8 + (text[++i].unicode() - u'0');
            return QString::fromUcs4(&code, 1);
        }
        return QString(c); // \" \' \\ \? and anything else: the character itself
    }
}

// Spaces outside quotes around the value do not belong to it; a ";" outside quotes
// starts a comment.
QString valueOf(QStringView text)
{
    QString value;
    qsizetype kept = 0; // value's length up to its last quoted or escaped character
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted;
            kept = value.size();
        } else if (c == u'\\' && i + 1 < text.size()) {
            value += escaped(text, ++i);
            kept = value.size();
        } else if (!quoted && c == u';') {
            break;
        } else if (quoted || !c.isSpace() || !value.isEmpty()) {
            value += c;
            if (quoted || !c.isSpace())
                kept = value.size();
        }
    }
    value.truncate(kept);
    // A leading "@@" is reduced to "@", undoing how QSettings writes a string value that begins
    // with "@".
    if (value.startsWith(QStringLiteral("@@")))
        value.remove(0, 1);
    return value;
}

} // namespace

QHash<QString, QString> IniText::parse(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A UTF-8 byte-order mark would otherwise stick to the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QHash<QString, QString> values;
    QString section;
    for (const QString &line : linesOf(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            const qsizetype end = trimmed.indexOf(u']');
            // Without a closing "]" the rest of the line is the name; "[General]" in any case and
            // "[]" both reset to no prefix.
            const QString name = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed().toLower();
            section = name.isEmpty() || name == u"general" ? QString() : name + u'/';
            continue;
        }
        // Lines without "=" are skipped; the key is everything before the first "=", so the value
        // may hold further "=" signs.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        values.insert(section + line.left(equals).trimmed().toLower(), valueOf(QStringView(line).mid(equals + 1)));
    }
    return values;
}

} // namespace agregar
