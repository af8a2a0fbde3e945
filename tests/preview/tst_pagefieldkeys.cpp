/*
 * Checks the pure mapping from a key press to a page-field action, with no widget involved, so the
 * case runs without a GUI. Each row gives a key, its modifiers, the vertical scroll position and
 * the current page. All rows share one fixed scroll box: bottom 400, vertical increment 7,
 * horizontal increment 5, three pages. pageFieldKeyAction must return exactly the expected Action,
 * and a default-constructed Action stands for keys the page field does not turn into page or
 * scroll moves.
 */
#include "preview/PageFieldKeys.h"

#include <QTest>

using namespace agregar;
using Action = PageFieldKeyAction;
using Page = PageFieldKeyAction::Page;
using Vertical = PageFieldKeyAction::Vertical;

// Both types are declared as metatypes so QTest can store them in data columns and QFETCH them
// back.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestPageFieldKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Page Up and Page Down move ten vertical increments: at position 100 that is -70 or +70. A
    // page key at the top or bottom edge changes page instead, and on the first or last page it
    // yields an empty Action.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("page");
        QTest::addColumn<Action>("expected");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        // Scroll box of page 2 of 3: bottom 400, vertical increment 7, horizontal 5.
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << 0 << 2 << Action{Page::GoToTyped};
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << 2
                                      << Action{Page::GoToTyped};
        QTest::newRow("Page Up inside the page")
            << int(Qt::Key_PageUp) << none << 100 << 2 << Action{Page::Stay, Vertical::By, -70};
        QTest::newRow("Page Up at the top")
            << int(Qt::Key_PageUp) << none << 0 << 2 << Action{Page::Previous, Vertical::Bottom};
        QTest::newRow("Page Up at the top of the first page") << int(Qt::Key_PageUp) << none << 0 << 1 << Action{};
        QTest::newRow("Page Down inside the page")
            << int(Qt::Key_PageDown) << none << 100 << 2 << Action{Page::Stay, Vertical::By, 70};
        // Position 400 equals the box's bottom, so this row is "at the bottom"; the Next page is
        // entered from its Top.
        QTest::newRow("Page Down at the bottom")
            << int(Qt::Key_PageDown) << none << 400 << 2 << Action{Page::Next, Vertical::Top};
        QTest::newRow("Page Down at the bottom of the last page")
            << int(Qt::Key_PageDown) << none << 400 << 3 << Action{};
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << 100 << 2 << Action{Page::Last};
        // Adding Shift to Ctrl+End only scrolls within the page, so the page jump needs Ctrl
        // alone.
        QTest::newRow("Ctrl+Shift+End scrolls")
            << int(Qt::Key_End) << (ctrl | Qt::ShiftModifier) << 100 << 2 << Action{Page::Stay, Vertical::Bottom};
        QTest::newRow("End") << int(Qt::Key_End) << none << 100 << 2 << Action{Page::Stay, Vertical::Bottom};
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << 100 << 2 << Action{Page::First};
        QTest::newRow("Home") << int(Qt::Key_Home) << none << 100 << 2 << Action{Page::Stay, Vertical::Top};
        // Left and Right keep the vertical position and move the fourth field by the horizontal
        // increment of 5.
        QTest::newRow("Left") << int(Qt::Key_Left) << none << 100 << 2 << Action{Page::Stay, Vertical::Keep, 0, -5};
        QTest::newRow("Right") << int(Qt::Key_Right) << none << 100 << 2 << Action{Page::Stay, Vertical::Keep, 0, 5};
        QTest::newRow("Up") << int(Qt::Key_Up) << none << 100 << 2 << Action{Page::Stay, Vertical::By, -7};
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 100 << 2 << Action{Page::Stay, Vertical::By, 7};
        // A digit and Tab get an empty Action.
        QTest::newRow("a digit") << int(Qt::Key_5) << none << 100 << 2 << Action{};
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 100 << 2 << Action{};
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, position);
        QFETCH(int, page);
        QFETCH(Action, expected);
        // Built in the order the data comment gives: position, bottom 400, vertical increment 7,
        // horizontal increment 5, current page, page count 3.
        const ScrollBoxState box{position, 400, 7, 5, page, 3};
        const Action action = pageFieldKeyAction(key, modifiers, box);
        // The comparison uses Action's operator==, so a failure does not print the two values.
        QVERIFY(action == expected);
    }
};

QTEST_GUILESS_MAIN(TestPageFieldKeys)
#include "tst_pagefieldkeys.moc"
