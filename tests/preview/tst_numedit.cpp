// The numeric edit driven as a user drives it: offscreen, keys and clicks into a real
// field next to a plain line edit that takes the focus away, in pt_BR and en_US.
#include "NumberConvention.h"
#include "preview/widgets/TNumEdit.h"
#include "session/FormatSettings.h"
#include "session/widgets/SystemBeep.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace agregar;
using namespace agregar::test;

namespace {

// Maps each name written between angle brackets in typeKeys to a key and its modifiers. A "^"
// prefix means Ctrl and "S-" means Shift. The static table is built once, on the first call.
const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> &namedKeys()
{
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {"BS", {Qt::Key_Backspace, {}}},
        {"Del", {Qt::Key_Delete, {}}},
        {"Left", {Qt::Key_Left, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"Home", {Qt::Key_Home, {}}},
        {"End", {Qt::Key_End, {}}},
        {"CR", {Qt::Key_Return, {}}},
        {"Esc", {Qt::Key_Escape, {}}},
        {"S-Home", {Qt::Key_Home, Qt::ShiftModifier}},
        {"^A", {Qt::Key_A, Qt::ControlModifier}},
        {"^C", {Qt::Key_C, Qt::ControlModifier}},
        {"^V", {Qt::Key_V, Qt::ControlModifier}},
        {"^X", {Qt::Key_X, Qt::ControlModifier}},
        {"^Z", {Qt::Key_Z, Qt::ControlModifier}},
    };
    return keys;
}

// Types keys into widget: characters as they are, named keys in angle brackets ("12<Left>3").
void typeKeys(QWidget *widget, const QString &keys)
{
    // Walks the string one character at a time, and a named key consumes everything up to its
    // closing '>'.
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i) == u'<') {
            const int end = keys.indexOf(u'>', i);
            // A name missing from the table gives a default pair whose key is 0. The QVERIFY2
            // below catches that and prints the whole key string.
            const auto key = namedKeys().value(keys.mid(i + 1, end - i - 1));
            QVERIFY2(key.first != 0, qPrintable(keys));
            QTest::keyClick(widget, key.first, key.second);
            // Setting i to the '>' lets the loop's ++i resume on the character after it.
            i = end;
        } else {
            // Plain characters are sent as Latin-1 chars, which covers the digits, separators,
            // minus, letters and spaces the rows use.
            QTest::keyClick(widget, keys.at(i).toLatin1());
        }
    }
}

} // namespace

// Each test gets a fresh window holding the numeric field and a plain line edit, with focus
// starting on the line edit. A test enters and leaves the field the way a user does. The
// library-wide number convention is set per test and reset in cleanup.
class TestNumEdit : public QObject
{
    Q_OBJECT

private:
    // Owns the window. The two widget pointers below belong to it and are dangling once cleanup
    // resets it.
    std::unique_ptr<QWidget> m_window;
    TNumEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;

    // Changes the separators for the whole library, not just this field. cleanup resets them so
    // one test's convention does not reach the next.
    void useConvention(bool english)
    {
        FormatSettings::library().setSeparatorsFrom(QLocale(english ? QLocale::English : QLocale::Portuguese,
                                                            english ? QLocale::UnitedStates : QLocale::Brazil));
    }

    // The field entered from the other edit with Tab, as a user does.
    void enterByTab()
    {
        // Tab from the line edit wraps to the field, the only other widget in the window. Focus is
        // moved to the line edit first so the entry always starts from outside the field.
        m_other->setFocus();
        // Focus changes arrive through events, so the check waits for them instead of testing
        // once.
        QTRY_VERIFY(m_other->hasFocus());
        QTest::keyClick(m_other, Qt::Key_Tab);
        QTRY_VERIFY(m_edit->hasFocus());
    }

    // Tab normally moves focus on to the line edit. The out-of-range cases in leaving expect the
    // field to keep it.
    void leaveByTab() { QTest::keyClick(m_edit, Qt::Key_Tab); }

    // The widget's centre in its own coordinates, where the mouse clicks land.
    QPoint middle(QWidget *widget) const { return widget->rect().center(); }

private Q_SLOTS:
    // Keyboard focus needs an active window, so the test waits until the window is active before
    // placing focus on the line edit.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("CF_PreviewXE"));
        auto *layout = new QHBoxLayout(m_window.get());
        m_edit = new TNumEdit(m_window.get());
        m_edit->setObjectName(QStringLiteral("NumEdit1"));
        m_other = new QLineEdit(m_window.get());
        m_other->setObjectName(QStringLiteral("other"));
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        m_window->resize(400, 40);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_other->setFocus();
        QTRY_VERIFY(m_other->hasFocus());
    }

    // Destroying the window deletes both child widgets, and the format settings go back to their
    // defaults.
    void cleanup()
    {
        m_window.reset();
        FormatSettings::library().reset();
    }

    void defaults()
    {
        // Only the horizontal bits are compared, whatever the vertical alignment is.
        QCOMPARE(m_edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(m_edit->Decimals(), 2);
        QVERIFY(m_edit->ShowSeparator());
        // Min and max both 0 are the default, and the "no range" row of leaving shows that this
        // pair puts no limit on the value.
        QCOMPARE(m_edit->MinValue(), 0.0);
        QCOMPARE(m_edit->MaxValue(), 0.0);
        QCOMPARE(m_edit->Value(), 0.0);
    }

    // Rows are written in the pt_BR form, with ',' as the decimal separator. Each row is added
    // once per convention, its keys and text passed through inConvention. beeps counts the keys
    // the field refuses.
    void typing_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("beeps");
        struct Row
        {
            const char *name;
            int decimals;
            double start;
            const char *keys;
            const char *text;
            double value;
            int beeps;
        };
        // For example, "separator cuts the digits beyond the decimals": "12345" typed, Home then
        // Right puts the caret after the 1, and ',' gives "1,2345", which two decimals cut to
        // "1,23". Likewise "1,23" then Left puts the caret before the 3, so typing 4 replaces it:
        // "1,24".
        const Row rows[] = {
            {"digits and the separator", 2, 0, "1234,5", "1234,5", 1234.5, 0},
            {"period types the separator", 2, 0, "12.5", "12,5", 12.5, 0},
            {"third decimal at the end refused", 2, 0, "1,234", "1,23", 1.23, 1},
            {"digit inside full decimals replaces the last", 2, 0, "1,23<Left>4", "1,24", 1.24, 0},
            {"separator jumps behind the existing one", 2, 0, "12,34<Home>,9", "12,93", 12.93, 0},
            {"separator cuts the digits beyond the decimals", 2, 0, "12345<Home><Right>,", "1,23", 1.23, 0},
            {"minus makes negative", 2, 0, "12-", "-12", -12, 0},
            {"minus twice makes positive again", 2, 0, "12--", "12", 12, 0},
            {"minus replaces the text selected on entry", 2, 5, "-3", "-3", -3, 0},
            {"minus into zero changes nothing", 2, 0, "<End>-", "0,00", 0, 0},
            {"digit in front of the minus refused", 2, -5, "<Home>7", "-5,00", -5, 1},
            {"separator refused without decimals", 0, 1, "12,3", "123", 123, 1},
            {"Backspace", 2, 0, "123<BS>", "12", 12, 0},
            {"Backspace inside full decimals deletes one", 2, 0, "1,23<Left><BS>", "1,3", 1.3, 0},
            {"Delete and arrows are the edit's own", 2, 0, "123<Home><Del><End><Left><Del>", "2", 2, 0},
            {"letters and spaces refused", 2, 0, "1a 2", "12", 12, 2},
            {"Enter refused", 2, 0, "5<CR>", "5", 5, 1},
            {"Escape refused", 2, 0, "5<Esc>", "5", 5, 1},
            {"Ctrl+A refused", 2, 0, "5<^A>6", "56", 56, 1},
            {"Ctrl+Z refused, nothing undone", 2, 0, "56<^Z>", "56", 56, 1},
            {"cut and paste", 2, 0, "12<S-Home><^X>3<^V>", "312", 312, 0},
            {"copy and paste", 2, 0, "34<S-Home><^C><End><^V>", "3434", 3434, 0},
            {"page number typed over 1", 0, 1, "3", "3", 3, 0},
        };
        // pt_BR rows come first and en_US rows second, each name prefixed by its locale.
        for (const bool english : {false, true}) {
            for (const Row &row : rows) {
                QTest::addRow("%s %s", english ? "en_US" : "pt_BR", row.name)
                    << english << row.decimals << row.start << inConvention(QString::fromUtf8(row.keys), english)
                    << inConvention(QString::fromUtf8(row.text), english) << row.value << row.beeps;
            }
        }
    }
    // Decimals and the start value are set before the field is entered, because entering selects
    // the text. That is why "-3" typed over a start of 5 and "3" typed over page number 1 replace
    // the selected text instead of adding to it.
    void typing()
    {
        QFETCH(bool, english);
        QFETCH(int, decimals);
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, beeps);
        useConvention(english);
        m_edit->setDecimals(decimals);
        m_edit->setValue(start);
        enterByTab();
        // Created only after the field is entered, so the count compared is meant for the typed
        // keys alone.
        ScopedBeepCounter beep;
        typeKeys(m_edit, keys);
        QCOMPARE(m_edit->text(), text);
        QCOMPARE(m_edit->Value(), value);
        QCOMPARE(beep.count(), beeps);
    }

    // Forty digits cannot fit into a field 60 pixels wide with no decimals. The field must keep at
    // least three of them, fewer than all, and always the leading ones: the digits beyond the
    // width are refused rather than scrolled in.
    void noTypingBeyondTheWidth()
    {
        m_edit->setFixedWidth(60);
        m_edit->setDecimals(0);
        enterByTab();
        const QString digits = QStringLiteral("1234567890123456789012345678901234567890");
        typeKeys(m_edit, digits);
        QVERIFY2(m_edit->text().size() < digits.size(), qPrintable(m_edit->text()));
        QVERIFY(m_edit->text().size() >= 3);
        QVERIFY(digits.startsWith(m_edit->text()));
    }

    void entering_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("Shift+Tab") << "Backtab";
        QTest::newRow("click") << "click";
        QTest::newRow("setFocus") << "setFocus";
    }
    // The field starts with the unfixed text "12,5x". Every way of entering must fix it to "12,50"
    // before entered() is emitted, and select it only after that signal.
    void entering()
    {
        QFETCH(QString, how);
        useConvention(false);
        m_edit->setText(QStringLiteral("12,5x"));
        // The sentinel tells "entered() never came" apart from an entry that saw empty text.
        QString textOnEnter = QStringLiteral("(not entered)");
        QString selectedOnEnter;
        connect(m_edit, &TNumEdit::entered, this, [&] {
            textOnEnter = m_edit->text();
            selectedOnEnter = m_edit->selectedText();
        });
        if (how == u"Tab")
            QTest::keyClick(m_other, Qt::Key_Tab);
        else if (how == u"Backtab")
            QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (how == u"click")
            QTest::mouseClick(m_edit, Qt::LeftButton, {}, middle(m_edit));
        else
            m_edit->setFocus();
        QTRY_VERIFY(m_edit->hasFocus());
        // The text is fixed before entered(), selected after it.
        QCOMPARE(textOnEnter, QStringLiteral("12,50"));
        QCOMPARE(selectedOnEnter, QString());
        QCOMPARE(m_edit->selectedText(), QStringLiteral("12,50"));
    }

    // Entering by Tab selects all the text, and a later click into the already-focused field must
    // leave no selection.
    void clickIntoTheFocusedFieldPlacesTheCaret()
    {
        enterByTab();
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, middle(m_edit));
        QVERIFY(!m_edit->hasSelectedText());
    }

    // The value 20 lies outside 1..10. Activating another window and then coming back must not
    // count as leaving and re-entering: no outOfRange, no entered, and focus is still on the
    // field.
    void windowDeactivationIsNoExit()
    {
        m_edit->setMinValue(1);
        m_edit->setMaxValue(10);
        m_edit->setValue(20);
        enterByTab();
        // The spies are created only after the Tab entry, so that entry's own signals are not
        // counted.
        QSignalSpy entered(m_edit, &TNumEdit::entered);
        QSignalSpy outOfRange(m_edit, &TNumEdit::outOfRange);
        QWidget second;
        second.show();
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(m_edit->hasFocus());
        QCOMPARE(outOfRange.count(), 0);
        QCOMPARE(entered.count(), 0);
    }

    // receiver says whether a slot is connected to outOfRange, byClick leaves by clicking the line
    // edit instead of pressing Tab, and inRange is the expected outcome. Crossed bounds (min 1,
    // max 0) reject both 1 and 0. Min and max both 0 accept -99999.
    void leaving_data()
    {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("receiver");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("above, receiver") << 1.0 << 10.0 << "11" << true << false << false;
        QTest::newRow("above, no receiver") << 1.0 << 10.0 << "11" << false << false << false;
        QTest::newRow("above, left by a click") << 1.0 << 10.0 << "11" << true << true << false;
        QTest::newRow("below") << 1.0 << 10.0 << "0,5" << true << false << false;
        QTest::newRow("at the top") << 1.0 << 10.0 << "10" << true << false << true;
        QTest::newRow("at the bottom") << 1.0 << 10.0 << "1" << true << false << true;
        // "3-" types 3 and then the minus, giving -3, which lies inside -5..-1.
        QTest::newRow("negative range") << -5.0 << -1.0 << "3-" << true << false << true;
        QTest::newRow("bounds crossed, 1") << 1.0 << 0.0 << "1" << true << false << false;
        QTest::newRow("bounds crossed, 0") << 1.0 << 0.0 << "0" << false << false << false;
        QTest::newRow("no range") << 0.0 << 0.0 << "99999-" << false << false << true;
    }
    void leaving()
    {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(QString, typed);
        QFETCH(bool, receiver);
        QFETCH(bool, byClick);
        QFETCH(bool, inRange);
        useConvention(false);
        m_edit->setMinValue(minValue);
        m_edit->setMaxValue(maxValue);
        enterByTab();
        typeKeys(m_edit, typed);
        // Taken before leaving, to show that a refused exit keeps the typed text unchanged.
        const QString text = m_edit->text();
        QSignalSpy entered(m_edit, &TNumEdit::entered);
        QSignalSpy exited(m_edit, &TNumEdit::exited);
        int outOfRange = 0;
        // With a receiver connected, an out-of-range exit is reported to it with no beep. With
        // none connected, the field beeps once instead.
        if (receiver)
            connect(m_edit, &TNumEdit::outOfRange, this, [&] { ++outOfRange; });
        ScopedBeepCounter beep;
        if (byClick)
            QTest::mouseClick(m_other, Qt::LeftButton, {}, middle(m_other));
        else
            leaveByTab();
        // An accepted exit moves focus on and emits exited exactly once, with no report and no
        // beep.
        if (inRange) {
            QTRY_VERIFY(m_other->hasFocus());
            QCOMPARE(exited.count(), 1);
            QCOMPARE(outOfRange + beep.count(), 0);
            return;
        }
        // A refused exit keeps focus in the field and emits no exited.
        QTRY_VERIFY(m_edit->hasFocus());
        QCOMPARE(exited.count(), 0);
        QCOMPARE(outOfRange, receiver ? 1 : 0);
        QCOMPARE(beep.count(), receiver ? 0 : 1);
        // Still the typed text, all of it selected, and no new entry.
        QCOMPARE(m_edit->text(), text);
        QCOMPARE(m_edit->selectedText(), text);
        QCOMPARE(entered.count(), 0);
    }

    void unfocusedDisplay_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pt_BR with separator") << false << true << "1.234,50";
        QTest::newRow("pt_BR without separator") << false << false << "1234,50";
        QTest::newRow("en_US with separator") << true << true << "1,234.50";
        QTest::newRow("en_US without separator") << true << false << "1234.50";
    }
    // After leaving, text() still holds what was typed ("1234,5"), while formattedText() shows two
    // decimals and, if enabled, the thousands separator. Entering again rewrites text() to the
    // fixed form with two decimals.
    void unfocusedDisplay()
    {
        QFETCH(bool, english);
        QFETCH(bool, separator);
        QFETCH(QString, shown);
        useConvention(english);
        m_edit->setShowSeparator(separator);
        enterByTab();
        typeKeys(m_edit, inConvention(QStringLiteral("1234,5"), english));
        leaveByTab();
        QTRY_VERIFY(m_other->hasFocus());
        // The stored text keeps what was typed until the next entry.
        QCOMPARE(m_edit->text(), inConvention(QStringLiteral("1234,5"), english));
        QCOMPARE(m_edit->formattedText(), shown);
        enterByTab();
        QCOMPARE(m_edit->text(), inConvention(QStringLiteral("1234,50"), english));
    }

    // Unfocused and left-aligned, the field looks like a plain line edit showing the
    // formatted value: same frame, background, font, place and colour of the text.
    void unfocusedPainting_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    // The unfocused field and a plain line edit with the same size, enabled state and text are
    // grabbed and compared pixel by pixel. Both grabs are converted to one image format so the
    // comparison depends only on the pixels.
    void unfocusedPainting()
    {
        QFETCH(bool, enabled);
        useConvention(false);
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_edit->setText(QStringLiteral("-1234567,8"));
        m_edit->setEnabled(enabled);
        // Parented to the window so it gets the same style and palette, and destroyed when the
        // function returns.
        QLineEdit plain(m_edit->formattedText(), m_window.get());
        plain.setEnabled(enabled);
        plain.resize(m_edit->size());
        // "-1234567,8" formats to "-1.234.567,80" in pt_BR.
        QCOMPARE(m_edit->formattedText(), QStringLiteral("-1.234.567,80"));
        // init left focus on the line edit, so the field is painted in its unfocused look.
        QVERIFY(!m_edit->hasFocus());
        const QImage painted = m_edit->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(painted, plain.grab().toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void writesFixTheText_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("focused") << true;
        QTest::newRow("unfocused") << false;
    }
    // setValue(-3.456) with two decimals gives "-3,46", and setDecimals(3) turns "7,1234" into
    // "7,123". A write into the focused field also selects the new text, while an unfocused field
    // selects nothing.
    void writesFixTheText()
    {
        QFETCH(bool, focused);
        useConvention(false);
        if (focused)
            enterByTab();
        m_edit->setValue(-3.456);
        QCOMPARE(m_edit->text(), QStringLiteral("-3,46"));
        QCOMPARE(m_edit->hasSelectedText(), focused);
        if (focused)
            m_edit->deselect();
        m_edit->setText(QStringLiteral("7,1234"));
        m_edit->setDecimals(3);
        QCOMPARE(m_edit->text(), QStringLiteral("7,123"));
        QCOMPARE(m_edit->selectedText(), focused ? QStringLiteral("7,123") : QString());
    }

    // keyDown is emitted before a key takes effect: the text recorded when 5 arrives is still "1".
    // It is also emitted for keys the field refuses (a, Return) and for navigation keys (Home).
    void keyDownComesFirst()
    {
        useConvention(false);
        enterByTab();
        // Typed before the connection, so this key is not recorded and the first recorded text is
        // "1".
        typeKeys(m_edit, QStringLiteral("1"));
        QList<int> keys;
        QStringList texts;
        connect(m_edit, &TNumEdit::keyDown, this, [&](QKeyEvent *key) {
            keys.append(key->key());
            texts.append(m_edit->text());
        });
        typeKeys(m_edit, QStringLiteral("5a<CR><Home>"));
        QCOMPARE(keys, (QList<int>{Qt::Key_5, Qt::Key_A, Qt::Key_Return, Qt::Key_Home}));
        QCOMPARE(texts, (QStringList{"1", "15", "15", "15"}));
    }

    // Window shortcuts take Ctrl+Z and Ctrl+G before the field sees them. Ctrl+Z, which the typing
    // rows expect the field to refuse with a beep, here beeps nothing and undoes nothing.
    void windowShortcutsWinOverTheField()
    {
        enterByTab();
        typeKeys(m_edit, QStringLiteral("12"));
        int zoom = 0;
        int goTo = 0;
        QShortcut ctrlZ(QKeySequence(Qt::CTRL | Qt::Key_Z), m_window.get());
        QShortcut ctrlG(QKeySequence(Qt::CTRL | Qt::Key_G), m_window.get());
        connect(&ctrlZ, &QShortcut::activated, this, [&] { ++zoom; });
        connect(&ctrlG, &QShortcut::activated, this, [&] { ++goTo; });
        ScopedBeepCounter beep;
        typeKeys(m_edit, QStringLiteral("<^Z>"));
        // Ctrl+G has no entry in namedKeys, so it is sent directly.
        QTest::keyClick(m_edit, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(zoom, 1);
        QCOMPARE(goTo, 1);
        // The field saw neither key: no refusal, nothing undone.
        QCOMPARE(beep.count(), 0);
        QCOMPARE(m_edit->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
