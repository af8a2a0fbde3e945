// The numeric edit's text rules without a widget: reading a value, the fixed-point texts
// and the typed-key rules, under both separator conventions.
#include "NumberConvention.h"
#include "preview/NumberKeys.h"
#include "preview/NumberText.h"

#include <QTest>

using namespace agregar;
using namespace agregar::test;

namespace {

// Passed as the control's name to numberTextValue and NumberKeyRules; a text equal to this name
// reads as 0, while the same text under another name reads its digit, 1.
const QString Name = QStringLiteral("NumEdit1");

// An edit written as its text with "|" at the caret or "[" "]" around the selection.
NumberEditState editState(const QString &written)
{
    // Each marker records the current text length as selStart, and ']' turns the length added
    // since '[' into selLength: "1[2]3" gives text "123", selStart 1, selLength 1, and "12|" gives
    // selStart 2 with selLength left as constructed.
    NumberEditState state;
    for (const QChar c : written) {
        if (c == u'|' || c == u'[')
            state.selStart = int(state.text.size());
        else if (c == u']')
            state.selLength = int(state.text.size()) - state.selStart;
        else
            state.text.append(c);
    }
    return state;
}

// Inverse of editState: a zero selLength prints a caret, otherwise brackets.
QString written(const NumberEditState &state)
{
    QString out = state.text;
    if (state.selLength == 0)
        return out.insert(state.selStart, u'|');
    // ']' goes in first so that selStart still points at the same place when '[' is inserted;
    // "123" with start 1 and length 1 prints "1[2]3".
    return out.insert(state.selStart + state.selLength, u']').insert(state.selStart, u'[');
}

// Keys by name: "^C" is Ctrl+C, "BS" Backspace, "CR" Enter, "ESC" Escape; anything else is
// the character itself.
QChar keyCharacter(const QString &key)
{
    // An empty name, used in the typed column for swallowed keys, gives a null QChar.
    if (key.isEmpty())
        return {};
    // 'C' - 'A' + 1 is 3, the control code of Ctrl+C; ^V, ^X and ^Z give 0x16, 0x18 and 0x1a, the
    // values keyCharacters expects.
    if (key.size() == 2 && key.at(0) == u'^')
        return QChar(key.at(1).unicode() - u'A' + 1);
    if (key == u"BS")
        return QChar(NumberKey::Backspace);
    if (key == u"CR")
        return QChar(NumberKey::Return);
    if (key == u"ESC")
        return QChar(NumberKey::Escape);
    // Single characters such as "5", "," or "-" stand for themselves; only the first character of
    // a longer unknown name is used.
    return key.at(0);
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The given separator marks decimals and every other non-digit is skipped, so text in the
    // other convention misreads: "1,234.5" read with ',' drops the '.' and splits at the comma,
    // giving 1.2345. Only the first separator counts ("1,2,3" gives 1.23), and a minus counts only
    // as the very first character: "1-2" is 12, " -5" is 5, "--5" is -5.
    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<double>("value");
        const QChar pt = u',';
        const QChar en = u'.';
        QTest::newRow("pt_BR decimals") << "1234,5" << Name << pt << 1234.5;
        QTest::newRow("en_US decimals") << "1234.5" << Name << en << 1234.5;
        QTest::newRow("pt_BR thousands skipped") << "1.234,5" << Name << pt << 1234.5;
        QTest::newRow("en_US thousands skipped") << "1,234.5" << Name << en << 1234.5;
        QTest::newRow("en_US text read in pt_BR") << "1,234.5" << Name << pt << 1.2345;
        QTest::newRow("pt_BR text read in en_US") << "1.234,5" << Name << en << 1.2345;
        QTest::newRow("further separators skipped") << "1,2,3" << Name << pt << 1.23;
        QTest::newRow("letters only") << "abc" << Name << pt << 0.0;
        // Text without any digit, empty text included, reads as 0.
        QTest::newRow("empty") << "" << Name << pt << 0.0;
        QTest::newRow("currency and thousands") << "R$ 1.000,00" << Name << pt << 1000.0;
        QTest::newRow("separator first") << ",5" << Name << pt << 0.5;
        QTest::newRow("separator last") << "5," << Name << pt << 5.0;
        QTest::newRow("leading minus") << "-12,5" << Name << pt << -12.5;
        QTest::newRow("minus elsewhere ignored") << "1-2" << Name << pt << 12.0;
        QTest::newRow("two minus signs") << "--5" << Name << pt << -5.0;
        QTest::newRow("minus behind a space") << " -5" << Name << pt << 5.0;
        QTest::newRow("minus alone") << "-" << Name << pt << 0.0;
        QTest::newRow("the control's name") << "NumEdit1" << Name << pt << 0.0;
        QTest::newRow("another control's name") << "NumEdit1"
                                                << "NumEdit2" << pt << 1.0;
    }
    void value()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QChar, separator);
        QFETCH(double, value);
        QCOMPARE(numberTextValue(text, name, separator), value);
    }

    // QCOMPARE treats -0.0 as equal to 0.0, so value() cannot see the sign; signbit checks that a
    // minus with no digits yields plain zero.
    void minusAloneIsNoNegativeZero()
    {
        // "0" is the whole number text, so the sign is not applied.
        QVERIFY(!std::signbit(numberTextValue(QStringLiteral("-"), Name, u',')));
        QVERIFY(!std::signbit(numberTextValue(QStringLiteral("-abc"), Name, u',')));
    }

    // Rows are written once in pt_BR and added again in en_US through inConvention. The fixed text
    // never groups; the grouped one puts a thousands separator every three integer digits, never
    // right after the sign. Rounding goes half away from zero, so 0.125 gives 0,13 and -2.5 gives
    // -3, and a negative that rounds to zero loses its sign.
    void texts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("grouped");
        struct Row
        {
            const char *name;
            double value;
            int decimals;
            const char *fixed;
            const char *grouped;
        };
        const Row rows[] = {
            {"two decimals", 1234.5, 2, "1234,50", "1.234,50"},
            {"zero", 0, 2, "0,00", "0,00"},
            {"no decimals", 1, 0, "1", "1"},
            {"one full group", 1000, 0, "1000", "1.000"},
            {"three digits", 123, 2, "123,00", "123,00"},
            {"negative, groups", -1234567.891, 2, "-1234567,89", "-1.234.567,89"},
            {"negative, no separator after the sign", -100, 0, "-100", "-100"},
            {"negative, two groups", -100000, 0, "-100000", "-100.000"},
            {"rounds to zero without sign", -0.001, 2, "0,00", "0,00"},
            {"half away from zero", 0.125, 2, "0,13", "0,13"},
            {"negative half", -2.5, 0, "-3", "-3"},
            {"padded decimals", 12.5, 4, "12,5000", "12,5000"},
            {"large", 1e15, 2, "1000000000000000,00", "1.000.000.000.000.000,00"},
        };
        // The outer loop puts all pt_BR rows first; the prefix keeps the two sets' row names
        // distinct.
        for (const bool english : {false, true}) {
            for (const Row &row : rows) {
                QTest::addRow("%s %s", english ? "en_US" : "pt_BR", row.name)
                    << english << row.value << row.decimals << inConvention(QString::fromUtf8(row.fixed), english)
                    << inConvention(QString::fromUtf8(row.grouped), english);
            }
        }
    }
    void texts()
    {
        QFETCH(bool, english);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, fixed);
        QFETCH(QString, grouped);
        // The separators follow the same swap that inConvention applied to the expected texts.
        const QChar decimal = english ? u'.' : u',';
        const QChar thousands = english ? u',' : u'.';
        QCOMPARE(fixedNumberText(value, decimals, decimal), fixed);
        QCOMPARE(groupedNumberText(value, decimals, decimal, thousands), grouped);
        // The thousands separators are skipped when the shown text is read back.
        QCOMPARE(numberTextValue(grouped, Name, decimal), numberTextValue(fixed, Name, decimal));
    }

    // Maps a key event to the characters the edit handles. Text passes for plain, Shift and keypad
    // keys; Backspace, Return, keypad Enter and Escape map to their control characters;
    // Ctrl+letter gives its control code whatever text came with it, so Ctrl+Z with "z" gives
    // 0x1a; Ctrl+Backspace gives 0x7f. Ctrl+digit, Alt, Meta, Delete, Tab and navigation keys give
    // nothing, and Ctrl+Alt is taken as AltGr, so its text passes.
    void keyCharacters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("characters");
        // A default-constructed flag set means no modifier.
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5"
                               << "5";
        QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5"
                                      << "5";
        QTest::newRow("period") << int(Qt::Key_Period) << none << "."
                                << ".";
        QTest::newRow("shifted letter") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A"
                                        << "A";
        QTest::newRow("space") << int(Qt::Key_Space) << none << " "
                               << " ";
        QTest::newRow("text of two characters") << int(Qt::Key_unknown) << none << "12"
                                                << "12";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b"
                                   << "\b";
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << ""
                                        << "\x7f";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r"
                                << "\r";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                      << "\r";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b"
                                << "\x1b";
        QTest::newRow("Ctrl+C with its control text") << int(Qt::Key_C) << ctrl << "\x03"
                                                      << "\x03";
        QTest::newRow("Ctrl+C without text") << int(Qt::Key_C) << ctrl << ""
                                             << "\x03";
        QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << (ctrl | Qt::ShiftModifier) << "V"
                                      << "\x16";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << ""
                                << "\x18";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "z"
                                << "\x1a";
        QTest::newRow("Ctrl+digit types nothing") << int(Qt::Key_5) << ctrl << "5"
                                                  << "";
        QTest::newRow("AltGr as Ctrl+Alt") << int(Qt::Key_Q) << (ctrl | Qt::AltModifier) << "@"
                                           << "@";
        QTest::newRow("Alt+digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier) << "5"
                                   << "";
        QTest::newRow("Meta+digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::MetaModifier) << "5"
                                    << "";
        // Delete's own text 0x7f is dropped, though Ctrl+Backspace above produces that same
        // character.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f"
                                << "";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t"
                             << "";
        QTest::newRow("Left") << int(Qt::Key_Left) << none << ""
                              << "";
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                                    << "";
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << ""
                                   << "";
    }
    void keyCharacters()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, characters);
        QCOMPARE(numberKeyCharacters(key, modifiers, text), characters);
    }

    // Each row runs numberKeyPress on an edit written with editState markers. after is the state
    // it returns, typed the character it hands back for the edit to apply, empty when the key is
    // swallowed, and beep whether it signals a refusal. A refused key returns the state unchanged
    // with a null character and a beep.
    void keys_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("beep");
        struct Row
        {
            const char *name;
            const char *before;
            // decimals caps the digits after the separator. A separator typed ahead of more digits
            // than that cuts the excess: "1|2345" with 2 becomes "1|23". With the decimals full, a
            // digit or ^C at their end is refused while Backspace passes; a digit or paste inside
            // them drops the last decimal ("1,2|3" becomes "1,2|"), and Backspace or copy there
            // keeps it.
            int decimals;
            const char *key;
            // after records what the press changed on its own: a minus toggles the sign in place
            // and keeps the caret on the same digit ("12|3" becomes "-12|3"), leaves a zero value
            // alone, and drops a partial selection ("1[2]3" becomes "-1|23"); only an empty or
            // fully selected text gets the minus passed as typed. A separator typed while one
            // already exists moves the caret behind it without typing.
            const char *after;
            const char *typed; // "" when nothing is typed
            // True only for refusals; the minus and separator moves change the text without a
            // beep.
            bool beep;
        };
        // Filter rows: digits and the separator pass, and the other convention's separator is
        // converted; other printable keys, Enter, Escape, Ctrl+A and Ctrl+Z are refused; Backspace
        // and the copy, paste and cut codes pass. With the caret in front of a minus, digits,
        // Backspace and paste are refused; with 0 decimals, so is either separator.
        const Row rows[] = {
            // filter
            {"digit", "12|", 2, "3", "12|", "3", false},
            {"comma is the separator", "12|", 2, ",", "12|", ",", false},
            {"period becomes the separator", "12|", 2, ".", "12|", ",", false},
            {"letter refused", "12|", 2, "a", "12|", "", true},
            {"space refused", "12|", 2, " ", "12|", "", true},
            {"plus refused", "12|", 2, "+", "12|", "", true},
            {"Enter refused", "12|", 2, "CR", "12|", "", true},
            {"Escape refused", "12|", 2, "ESC", "12|", "", true},
            {"Ctrl+A refused", "12|", 2, "^A", "12|", "", true},
            {"Ctrl+Z refused", "12|", 2, "^Z", "12|", "", true},
            {"Backspace passes", "12|", 2, "BS", "12|", "BS", false},
            {"copy passes", "[12]", 2, "^C", "[12]", "^C", false},
            {"paste passes", "12|", 2, "^V", "12|", "^V", false},
            {"cut passes", "[12]", 2, "^X", "[12]", "^X", false},
            {"digit in front of the minus refused", "|-12", 2, "5", "|-12", "", true},
            {"Backspace in front of the minus refused", "|-12", 2, "BS", "|-12", "", true},
            {"paste in front of the minus refused", "|-12", 2, "^V", "|-12", "", true},
            {"digit behind the minus", "-|12", 2, "5", "-|12", "5", false},
            {"selection from the minus replaced", "[-1]2", 2, "5", "[-1]2", "5", false},
            {"a minus alone is no negative value", "|-", 2, "5", "|-", "5", false},
            {"separator without decimals refused", "12|", 0, ",", "12|", "", true},
            {"period without decimals refused", "12|", 0, ".", "12|", "", true},
            {"digit without decimals", "12|", 0, "3", "12|", "3", false},
            // minus sign
            {"minus makes negative", "12|3", 2, "-", "-12|3", "", false},
            {"minus makes positive", "-12|3", 2, "-", "12|3", "", false},
            {"minus at the start of a negative", "|-12", 2, "-", "|12", "", false},
            {"minus into zero", "0,0|0", 2, "-", "0,0|0", "", false},
            {"minus into a minus alone", "-|", 2, "-", "-|", "", false},
            {"minus drops a partial selection", "1[2]3", 2, "-", "-1|23", "", false},
            {"minus replaces the whole text", "[12,50]", 2, "-", "[12,50]", "-", false},
            {"minus into an empty text", "|", 2, "-", "|", "-", false},
            {"minus with full decimals", "1,23|", 2, "-", "-1,23|", "", false},
            // decimal separator
            {"separator jumps behind the existing one", "1|2,34", 2, ",", "12,|34", "", false},
            {"period jumps too", "12,3|4", 2, ".", "12,|34", "", false},
            {"jump from a partial selection", "[1]2,34", 2, ",", "12,|34", "", false},
            {"separator replaces the whole text", "[12,34]", 2, ",", "[12,34]", ",", false},
            {"separator cuts what exceeds the decimals", "1|2345", 2, ",", "1|23", ",", false},
            {"separator at the start cuts", "|12345", 2, ",", "|12", ",", false},
            {"separator cut with three decimals", "1|23456", 3, ",", "1|234", ",", false},
            {"separator cut drops a partial selection", "1[2]345", 2, ",", "1|23", ",", false},
            {"separator with exactly the decimals behind", "12|34", 2, ",", "12|34", ",", false},
            {"thousands separator is no decimal one", "1.2|34", 2, ",", "1.2|34", ",", false},
            // decimal limit
            {"digit beyond the decimals refused", "1,23|", 2, "4", "1,23|", "", true},
            {"negative digit beyond the decimals refused", "-1,23|", 2, "4", "-1,23|", "", true},
            {"copy at the end of full decimals refused", "1,23|", 2, "^C", "1,23|", "", true},
            {"Backspace at the end of full decimals", "1,23|", 2, "BS", "1,23|", "BS", false},
            {"digit inside full decimals drops the last", "1,2|3", 2, "4", "1,2|", "4", false},
            {"digit at the start of full decimals", "1,|23", 2, "9", "1,|2", "9", false},
            {"paste inside full decimals drops the last", "1,2|3", 2, "^V", "1,2|", "^V", false},
            {"Backspace inside full decimals keeps the last", "1,2|3", 2, "BS", "1,2|3", "BS", false},
            {"copy inside full decimals keeps the last", "1,2|3", 2, "^C", "1,2|3", "^C", false},
            {"digit in the integer part", "1|,23", 2, "9", "1|,23", "9", false},
            {"digit with one decimal", "1,2|", 2, "3", "1,2|", "3", false},
            {"digit over selected decimals", "1,[2]3", 2, "4", "1,[2]3", "4", false},
            {"no decimals but a pasted separator", "12,|", 0, "3", "12,|", "", true},
        };
        // inConvention also rewrites key and typed, so in en_US the period row presses ',' and
        // expects '.'; names like "BS" or "^C" hold neither character and pass unchanged.
        for (const bool english : {false, true}) {
            for (const Row &row : rows) {
                QTest::addRow("%s %s", english ? "en_US" : "pt_BR", row.name)
                    << english << inConvention(QString::fromUtf8(row.before), english) << row.decimals
                    << inConvention(QString::fromUtf8(row.key), english)
                    << inConvention(QString::fromUtf8(row.after), english)
                    << inConvention(QString::fromUtf8(row.typed), english) << row.beep;
            }
        }
    }
    void keys()
    {
        QFETCH(bool, english);
        QFETCH(QString, before);
        QFETCH(int, decimals);
        QFETCH(QString, key);
        QFETCH(QString, after);
        QFETCH(QString, typed);
        QFETCH(bool, beep);
        // Fields in order: decimals, the decimal separator of the run's convention, and the
        // control's name.
        const NumberKeyRules rules{decimals, english ? u'.' : u',', Name};
        const NumberKeyResult result = numberKeyPress(editState(before), keyCharacter(key), rules);
        QCOMPARE(written(result.state), after);
        // Comparing through keyCharacter lets "" expect a null QChar and "BS" or "^C" expect their
        // control codes.
        QCOMPARE(result.character, keyCharacter(typed));
        QCOMPARE(result.beep, beep);
    }
};

// No application object is created, as the functions under test take plain values and build no
// widget.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
