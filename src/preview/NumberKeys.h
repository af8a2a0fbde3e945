#pragma once

#include <QChar>
#include <QString>
#include <Qt>

namespace agregar {

// The characters of the control keys that reach the numeric edit's key rules.
namespace NumberKey {
inline constexpr char16_t Copy = 3; // Ctrl+C
inline constexpr char16_t Backspace = 8;
inline constexpr char16_t Return = 13;
inline constexpr char16_t Paste = 22; // Ctrl+V
inline constexpr char16_t Cut = 24;   // Ctrl+X
inline constexpr char16_t Escape = 27;
} // namespace NumberKey

// The characters a key press types, as the key rules see them: Backspace, Enter and
// Escape as their control characters, Ctrl+letter as its control code (Ctrl+C is 3),
// otherwise the printable characters of the event's text. Empty for keys that type
// nothing (arrows, Home, End, Delete, Page Up/Down, Alt combinations), which the edit
// handles as it always does.
QString numberKeyCharacters(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// The edit a character is typed into. selStart is the caret when nothing is selected,
// otherwise the first selected position.
struct NumberEditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;

    bool operator==(const NumberEditState &) const = default;
};

struct NumberKeyRules
{
    int decimals = 2;
    QChar decimalSeparator = u',';
    // A text equal to the name reads 0 (see numberTextValue).
    QString controlName;
};

struct NumberKeyResult
{
    // The edit after the rules ran, before the character is typed.
    NumberEditState state;
    // What the edit types next; null when the key was consumed or refused.
    QChar character;
    // A refusal: the control sounds the system beep.
    bool beep = false;
};

// One typed character run through the numeric edit's rules, in order: the filter (","
// and "." become the decimal separator; only digits, separators, "-", Backspace and the
// clipboard keys pass; nothing goes in front of a minus sign; no separator without
// decimals), the minus sign (toggles the sign unless the whole text is selected), the
// decimal separator (jumps behind an existing one, or cuts what would exceed the
// decimals behind the caret) and the decimal limit (the full decimals of a text make
// room at the caret, or refuse a character at the end).
NumberKeyResult numberKeyPress(const NumberEditState &state, QChar character, const NumberKeyRules &rules);

} // namespace agregar
