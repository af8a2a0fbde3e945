/*
 * Turns a key press into the characters the numeric edit's rules see, and applies those rules to
 * one character. numberKeyCharacters maps Backspace, Enter and Escape to their control characters,
 * maps Ctrl+letter to codes 1–26, and otherwise keeps the event's printable text. numberKeyPress
 * works on a copy of the edit state and passes the character through the filter, the minus step,
 * the separator step and the decimal limit, in that order. Each step may change the text or caret,
 * clear the character, or refuse it with a beep.
 */
#include "NumberKeys.h"

#include "NumberText.h"

namespace agregar {

namespace {

bool allowed(QChar c)
{
    // Paste passes the filter, but unlike Copy, Backspace and Cut it puts text in, so it is not in
    // insertsNothing.
    return c == NumberKey::Copy || c == NumberKey::Backspace || c == NumberKey::Paste || c == NumberKey::Cut
        || c == u',' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

// Keys that put no text into the edit.
bool insertsNothing(QChar c)
{
    return c == NumberKey::Copy || c == NumberKey::Backspace || c == NumberKey::Cut;
}

} // namespace

QString numberKeyCharacters(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    // Ctrl+Alt is AltGr on some keyboards: its text is what the user typed.
    if (alt && !ctrl)
        return {};
    if (!alt) {
        switch (key) {
        case Qt::Key_Backspace:
            // Ctrl+Backspace yields 127, which allowed() rejects, so numberKeyPress refuses it
            // with a beep.
            return QString(QChar(ctrl ? 127 : NumberKey::Backspace));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar(NumberKey::Return));
        case Qt::Key_Escape:
            return QString(QChar(NumberKey::Escape));
        default:
            break;
        }
        if (ctrl)
            return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
    }
    // Reached for keys without Ctrl or Alt and for Ctrl+Alt combinations.
    QString typed;
    for (const QChar c : text) {
        if (c.isPrint())
            typed.append(c);
    }
    return typed;
}

NumberKeyResult numberKeyPress(const NumberEditState &state, QChar character, const NumberKeyRules &rules)
{
    NumberKeyResult result{state, character, false};
    NumberEditState &edit = result.state;
    QChar &c = result.character;
    const QChar separator = rules.decimalSeparator;
    const auto value = [&] { return numberTextValue(edit.text, rules.controlName, separator); };
    const auto wholeSelected = [&] { return edit.selLength == edit.text.size(); };
    const auto refuse = [&] {
        c = QChar();
        result.beep = true;
    };

    if (!c.isNull()) {
        if (c == u',' || c == u'.')
            c = separator;
        if (!allowed(c))
            refuse();
        else if (c != u'-' && edit.selStart == 0 && edit.selLength == 0 && value() < 0)
            refuse();
        else if (c == separator && rules.decimals == 0)
            refuse();
    }

    // A value of 0 leaves the text unchanged but still consumes the key. For example, "12,50" with
    // the caret at 3 becomes "-12,50" with the caret at 3 + 6 − 5 = 4; qMax keeps the caret at 0
    // when the sign is removed in front of it.
    if (c == u'-' && !wholeSelected()) {
        const int length = edit.text.size();
        const double before = value();
        if (before > 0)
            edit.text.prepend(u'-');
        else if (before < 0)
            edit.text.remove(0, 1);
        // The caret stays behind the same characters.
        edit.selStart = qMax(0, edit.selStart + int(edit.text.size()) - length);
        edit.selLength = 0;
        c = QChar();
    }

    if (!c.isNull() && c == separator && !wholeSelected()) {
        const int existing = edit.text.indexOf(separator);
        if (existing >= 0) {
            edit.selStart = existing + 1;
            edit.selLength = 0;
            c = QChar();
        } else if (edit.text.size() - edit.selStart > rules.decimals) {
            edit.text.truncate(edit.selStart + rules.decimals);
            edit.selLength = 0;
        }
    }

    if (!c.isNull()) {
        const int p = edit.text.indexOf(separator) + 1;
        // p is 0 when the text has no separator. The limit applies only with the caret among full
        // decimals and nothing selected.
        if (p > 0 && edit.selStart >= p && edit.text.size() - p >= rules.decimals && edit.selLength == 0) {
            if (edit.selStart < edit.text.size()) {
                // Room for the character at the caret; Backspace and the copy and cut keys
                // put nothing in, so they keep the last decimal.
                if (!insertsNothing(c))
                    edit.text.chop(1);
            } else if (c != NumberKey::Backspace) {
                // At the end of full decimals, everything but Backspace is refused, so the last
                // decimal can still be deleted.
                refuse();
            }
        }
    }
    return result;
}

} // namespace agregar
