// The search dialog driven as a user drives it: offscreen, real widgets, keys and clicks,
// over a few rows of the Agregar code table in a fresh stand-in.
#include "DialogParts.h"
#include "SearchData.h"

#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "support/ModalDriver.h"
#include "support/ScriptedTestCase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace agregar;
using namespace agregar::test;

namespace {

QTableView *grid(QWidget *d)
{
    // The result grid is looked up by its object name, DBGrid1.
    return part<QTableView>(d, "DBGrid1");
}
QToolButton *button(QWidget *d, const char *name)
{
    return part<QToolButton>(d, name);
}
QAction *menuItem(QWidget *d, const char *name)
{
    // Menu items are QAction children rather than widgets, so they are found with findChild by
    // object name instead of part.
    return d->findChild<QAction *>(QLatin1String(name));
}

// The "Código" of every row the grid holds, in its order.
QList<int> codes(QWidget *d, int column = 1)
{
    // Values are read with EditRole so codes come back as numbers rather than display text. The
    // column defaults to 1; rowIdHiddenButCounted passes 2 because its statement puts a ROWID
    // column first.
    QList<int> out;
    const QAbstractItemModel *model = grid(d)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, column).data(Qt::EditRole).toInt());
    return out;
}

void activate(QWidget *dialog)
{
    // QVERIFY inside a helper only returns from the helper, so a window that never activates fails
    // the test but does not stop the calling drive.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

void clickTitle(QWidget *d, int section)
{
    QHeaderView *titles = grid(d)->horizontalHeader();
    // This aims at the middle of the section in viewport coordinates: its viewport position plus
    // half its width, at half the header height. The click goes to the viewport because that is
    // where QHeaderView handles the mouse.
    const QPoint at(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
}

struct Call
{
    // These defaults describe a typical call, and each test changes only what it needs. Field 1
    // (Descrição) and operator 1 (Iniciado) are the defaults, and result field 2 returns the code
    // as an int.
    QString sql = codeTableSql();
    int resultField = 2;
    int defaultField = 1;
    int defaultOperator = 1;
    pgStyle style = pgStyle::pgWordSearch;
    QString orderField = QStringLiteral("Código");
};

} // namespace

class TestSearchDialog : public ScriptedTestCase
{
    Q_OBJECT

private:
    // The same dialog instance is reused by every open call within one test, which
    // persistsBetweenCalls relies on. closeWindows destroys it.
    std::unique_ptr<TF_PesquisaGlobal7> m_dialog;

    void seed() override
    {
        // The table rows are inserted before the dialog is built.
        insertCodeTable(*m_db);
        m_dialog = std::make_unique<TF_PesquisaGlobal7>();
    }
    void closeWindows() override { m_dialog.reset(); }

    // Opens the dialog with call and drives it; what went wrong with the driving, if
    // anything, is a failure.
    QVariant open(const ModalDriver::Drive &drive, const Call &call = {})
    {
        // A string sentinel lets a run in which Open never assigns be told apart from both a null
        // result and a code.
        QVariant result = QStringLiteral("not returned");
        ModalDriver driver;
        // The drive is registered for the window titled kSearchCaption. run then calls Open, which
        // blocks while the window is open, and the driver runs the drive once that window appears.
        driver.expect(kSearchCaption, drive);
        const QString problems = driver.run([&] {
            result = m_dialog->Open(call.sql, call.resultField, call.defaultField, call.defaultOperator, call.style,
                                    call.orderField);
        });
        // Driving problems fail the test here, but the result is still returned to the caller.
        if (!problems.isEmpty())
            QTest::qFail(qPrintable(problems), __FILE__, __LINE__);
        return result;
    }

private Q_SLOTS:
    void components()
    {
        QCOMPARE(m_dialog->objectName(), QStringLiteral("F_PesquisaGlobal7"));
        QCOMPARE(m_dialog->windowTitle(), kSearchCaption);
        QCOMPARE(button(m_dialog.get(), "B_OK")->text(), QStringLiteral("&OK"));
        QCOMPARE(button(m_dialog.get(), "B_Cancela")->text(), QStringLiteral("&Cancela"));
        QToolButton *find = button(m_dialog.get(), "B_Localiza");
        QCOMPARE(find->text(), QStringLiteral("&Localizar"));
        QCOMPARE(find->toolTip(), QStringLiteral("Localiza um registro"));
        // With an empty word, B_Localiza starts disabled.
        QVERIFY(!find->isEnabled());
        QComboBox *operators = part<QComboBox>(m_dialog.get(), "ComboBox2");
        QStringList items;
        for (int i = 0; i < operators->count(); ++i)
            items.append(operators->itemText(i));
        QCOMPARE(items, (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
        QVERIFY(part<QComboBox>(m_dialog.get(), "ComboBox1"));
        QVERIFY(part<QWidget>(m_dialog.get(), "Panel1"));
        QVERIFY(word(m_dialog.get()));
        QCOMPARE(word(m_dialog.get())->maxLength(), 3998); // Oracle's literals end at 4000 bytes
        // Maiúsculas is the case mode checked at start.
        QVERIFY(part<QRadioButton>(m_dialog.get(), "RadioMaiuscula")->isChecked());
        QCOMPARE(part<QRadioButton>(m_dialog.get(), "RadioMinuscula")->text(), QStringLiteral("Mi&núsculas"));
        QCOMPARE(part<QRadioButton>(m_dialog.get(), "RadioIdentico")->text(), QStringLiteral("&Idêntico"));
        const QList<std::pair<const char *, QString>> menu{
            {"Pesquisar1", "&Localizar"}, {"OK1", "OK"}, {"Cancela1", "Cancela"}, {"Localizar1", "Localizar"}};
        for (const auto &[name, text] : menu)
            QCOMPARE(menuItem(m_dialog.get(), name)->text(), text);
        // Keys work through these menu shortcuts: F3 searches and Esc cancels.
        QCOMPARE(menuItem(m_dialog.get(), "Pesquisar1")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(menuItem(m_dialog.get(), "Cancela1")->shortcut(), QKeySequence(Qt::Key_Escape));
    }

    // How the dialog closes, and what Open returns then.
    void closingGivesTheRowOrNull_data()
    {
        // Each row pairs one way of closing with what Open returns. An invalid QVariant stands for
        // null after a cancel.
        QTest::addColumn<Act>("closing");
        QTest::addColumn<QVariant>("result");
        const auto clickOn = [](const char *name) {
            return Act([name](QWidget *d) { QTest::mouseClick(button(d, name), Qt::LeftButton); });
        };
        const auto trigger = [](const char *name) { return Act([name](QWidget *d) { menuItem(d, name)->trigger(); }); };
        // The target is a plain function pointer, so one helper serves the grid, the word and the
        // field list. The non-capturing lambdas below convert to that pointer.
        const auto keyIn = [](QWidget *(*where)(QWidget *), Qt::Key key) {
            return Act([where, key](QWidget *d) { QTest::keyClick(where(d), key); });
        };
        const auto inGrid = [](QWidget *d) -> QWidget * { return grid(d); };
        const auto inWord = [](QWidget *d) -> QWidget * { return word(d); };
        const auto inFieldList = [](QWidget *d) -> QWidget * { return part<QComboBox>(d, "ComboBox1"); };
        // Confirming keeps the first row current, whose code is 1.
        QTest::newRow("B_OK") << clickOn("B_OK") << QVariant(1);
        QTest::newRow("OK1") << trigger("OK1") << QVariant(1);
        QTest::newRow("Enter in the grid") << keyIn(inGrid, Qt::Key_Return) << QVariant(1);
        // The keypad Enter key in the field list confirms, just as Return does in the grid.
        QTest::newRow("Enter in the field list") << keyIn(inFieldList, Qt::Key_Enter) << QVariant(1);
        // Down from the first row makes the second row current, so the code returned is 2.
        QTest::newRow("down, then Enter") << Act([](QWidget *d) {
            QTableView *rows = grid(d);
            rows->setFocus();
            QTest::keyClick(rows, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Return);
        }) << QVariant(2);
        QTest::newRow("double click on the third row") << Act([](QWidget *d) {
            QTableView *rows = grid(d);
            // The single click makes row index 2 current before the double click confirms it, so
            // the code returned is 3.
            const QRect cell = rows->visualRect(rows->model()->index(2, 0));
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
        }) << QVariant(3);
        QTest::newRow("B_Cancela") << clickOn("B_Cancela") << QVariant();
        QTest::newRow("Cancela1") << trigger("Cancela1") << QVariant();
        QTest::newRow("Esc in the grid") << keyIn(inGrid, Qt::Key_Escape) << QVariant();
        QTest::newRow("Esc in the word") << keyIn(inWord, Qt::Key_Escape) << QVariant();
        QTest::newRow("close box") << Act([](QWidget *d) { d->close(); }) << QVariant();
    }
    void closingGivesTheRowOrNull()
    {
        QFETCH(Act, closing);
        QFETCH(QVariant, result);
        const QVariant returned = open([&](QWidget *d) {
            activate(d);
            // Before closing, every row checks the unfiltered grid: eight rows in code order, from
            // the default order field Código.
            QCOMPARE(codes(d), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
            closing(d);
        });
        QCOMPARE(returned, result);
        // Equality alone is not relied on for the null cases, so nullness is checked separately.
        QCOMPARE(returned.isNull(), result.isNull());
        QVERIFY(!m_dialog->isVisible());
        // Once Open returns, the grid's model holds no rows.
        QCOMPARE(grid(m_dialog.get())->model()->rowCount(), 0); // the result is closed
    }

    // The count after a search: one row confirms at once; several leave the first row
    // current and end the handling (Enter leaves the focus in the word); none leave an
    // empty grid, and OK then gives null.
    void countAfterASearch_data()
    {
        QTest::addColumn<Act>("search");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QVariant>("result"); // when it stays open, after B_OK
        // Four ways to run a search: the button, Enter in the word, F3 in the word, and the menu
        // item.
        const Act localiza = [](QWidget *d) { QTest::mouseClick(button(d, "B_Localiza"), Qt::LeftButton); };
        const Act enter = [](QWidget *d) { QTest::keyClick(word(d), Qt::Key_Return); };
        const Act f3 = [](QWidget *d) { QTest::keyClick(word(d), Qt::Key_F3); };
        const Act menu = [](QWidget *d) { menuItem(d, "Pesquisar1")->trigger(); };
        // "pic" under Iniciado on Descrição matches one row. The dialog confirms it at once and
        // returns code 7, so the drive stops there.
        QTest::newRow("one, button") << localiza << "pic" << true << 1 << "" << QVariant(7);
        QTest::newRow("one, Enter") << enter << "pic" << true << 1 << "" << QVariant(7);
        QTest::newRow("one, F3") << f3 << "pic" << true << 1 << "" << QVariant(7);
        QTest::newRow("one, menu") << menu << "pic" << true << 1 << "" << QVariant(7);
        // "ac" matches two rows. The dialog stays open with focus back in the word and the first
        // row current, so B_OK returns code 1.
        QTest::newRow("several, Enter") << enter << "ac" << false << 2 << "Word_Search" << QVariant(1);
        QTest::newRow("several, button") << localiza << "ac" << false << 2 << "Word_Search" << QVariant(1);
        // With no match, Enter moves the focus to the grid while F3 leaves it in the word. B_OK on
        // the empty grid returns null.
        QTest::newRow("none, Enter: focus to the grid") << enter << "xyz" << false << 0 << "DBGrid1" << QVariant();
        QTest::newRow("none, F3") << f3 << "xyz" << false << 0 << "Word_Search" << QVariant();
        // An empty word still runs LIKE '%'. That excludes the row whose description is null,
        // leaving 7 of the 8 rows.
        QTest::newRow("empty word, F3") << f3 << "" << false << 7 << "Word_Search" << QVariant(1);
        QTest::newRow("empty word, Enter") << enter << "" << false << 7 << "Word_Search" << QVariant(1);
    }
    void countAfterASearch()
    {
        QFETCH(Act, search);
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(int, rows);
        QFETCH(QString, focus);
        QFETCH(QVariant, result);
        // rowsSeen stays at -1 when the search closes the dialog; it is compared only when the
        // dialog stays open.
        int rowsSeen = -1;
        const QVariant returned = open([&](QWidget *d) {
            activate(d);
            QLineEdit *w = word(d);
            // QTRY_COMPARE waits until the dialog itself has put the focus in the word.
            QTRY_COMPARE(QApplication::focusWidget(), w);
            QTest::keyClicks(w, typed);
            search(d);
            // A search that confirms has already closed the dialog, so the drive must not touch it
            // any more.
            if (closes)
                return;
            QVERIFY(d->isVisible());
            rowsSeen = grid(d)->model()->rowCount();
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            // A current row can only be checked when rows exist.
            if (rows > 0)
                QCOMPARE(grid(d)->currentIndex().row(), 0);
            QTest::mouseClick(button(d, "B_OK"), Qt::LeftButton);
        });
        QCOMPARE(returned, result);
        if (!closes)
            QCOMPARE(rowsSeen, rows);
    }

    // ROWID is neither shown nor offered, yet counts in ResultField and DefaultField.
    void rowIdHiddenButCounted_data()
    {
        // resultField is 1-based over all columns, ROWID included.
        QTest::addColumn<int>("resultField");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("ROWID returned") << 1 << QVariant(70);
        QTest::newRow("description") << 2 << QVariant(QStringLiteral("PICANHA"));
        QTest::newRow("code") << 3 << QVariant(7);
    }
    void rowIdHiddenButCounted()
    {
        QFETCH(int, resultField);
        QFETCH(QVariant, result);
        Call call;
        // t.rowid * 10 stands for Oracle's row address: a value of its own.
        call.sql =
            QStringLiteral("select t.rowid * 10 \"ROWID\", t.descricao \"Descrição\", t.id_produto_agregar \"Código\" "
                           "from vanto_ven.produto_agregar t");
        call.resultField = resultField;
        // Default field 2 is Descrição, because ROWID counts as field 1.
        call.defaultField = 2;
        const QVariant returned = open(
            [&](QWidget *d) {
                activate(d);
                QComboBox *fields = part<QComboBox>(d, "ComboBox1");
                // ROWID is left out of the field list, so only two fields are offered.
                QCOMPARE(fields->count(), 2);
                QCOMPARE(fields->itemText(0), QStringLiteral("Descrição"));
                QCOMPARE(fields->itemText(1), QStringLiteral("Código"));
                QCOMPARE(fields->currentIndex(), 0);
                QTableView *rows = grid(d);
                QCOMPARE(rows->model()->columnCount(), 3);
                // The ROWID column exists in the model but is hidden.
                QVERIFY(rows->isColumnHidden(0));
                QVERIFY(!rows->isColumnHidden(1) && !rows->isColumnHidden(2));
                // The current cell starts in the first visible column.
                QCOMPARE(rows->currentIndex().column(), 1);
                // Clicking the Descrição title orders by description ascending.
                clickTitle(d, 1);
                QVERIFY(rows->isColumnHidden(0));
                QCOMPARE(codes(d, 2), (QList<int>{1, 2, 3, 8, 5, 7, 4, 6})); // the null last, as Oracle sorts
                QTest::keyClicks(word(d), QStringLiteral("pic"));
                // "pic" matches one row, which confirms at once, and resultField picks the column
                // returned.
                QTest::keyClick(word(d), Qt::Key_Return);
            },
            call);
        QCOMPARE(returned, result);
    }

    // A title click orders by its field, always ascending, and keeps the filter; a
    // search keeps the order.
    void reorderAndSearchKeepEachOther()
    {
        Call call;
        call.orderField.clear();  // the caller's own order: by description
        call.defaultOperator = 3; // Contendo
        const QVariant returned = open(
            [&](QWidget *d) {
                activate(d);
                // "co" under Contendo keeps codes 3, 5 and 4, in the caller's description order.
                QTest::keyClicks(word(d), QStringLiteral("co"));
                QTest::keyClick(word(d), Qt::Key_F3);
                QCOMPARE(codes(d), (QList<int>{3, 5, 4}));
                // Clicking the Código title orders by code ascending, keeps the filter and resets
                // the current row to the first.
                clickTitle(d, 1);
                QCOMPARE(codes(d), (QList<int>{3, 4, 5}));
                QCOMPARE(grid(d)->currentIndex().row(), 0);
                // A second click on the same title keeps ascending order.
                clickTitle(d, 1);
                QCOMPARE(codes(d), (QList<int>{3, 4, 5}));
                // The new word "o" replaces the filter, and the code order stays.
                word(d)->setText(QStringLiteral("o"));
                QTest::keyClick(word(d), Qt::Key_F3);
                QCOMPARE(codes(d), (QList<int>{2, 3, 4, 5, 8}));
                // Clicking the description title reorders the same filtered rows.
                clickTitle(d, 0);
                QCOMPARE(codes(d), (QList<int>{2, 3, 8, 5, 4}));
                // Down moves to the second row, code 3, and Return confirms it.
                QTest::keyClick(grid(d), Qt::Key_Down);
                QTest::keyClick(grid(d), Qt::Key_Return);
            },
            call);
        QCOMPARE(returned, QVariant(3));
    }

    // Kept between calls: the word (shown selected, not applied), the case mode and the
    // enabled state of B_Localiza; set again by every call: the field and the operator.
    void persistsBetweenCalls()
    {
        QVariant first = open([&](QWidget *d) {
            activate(d);
            // Typing any character enables B_Localiza.
            QTest::keyClicks(word(d), QStringLiteral("contra"));
            QVERIFY(button(d, "B_Localiza")->isEnabled());
            QTest::mouseClick(part<QRadioButton>(d, "RadioIdentico"), Qt::LeftButton);
            part<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
            part<QComboBox>(d, "ComboBox2")->setCurrentIndex(0);
            QTest::keyClick(word(d), Qt::Key_F3);
            QCOMPARE(codes(d), QList<int>{}); // "Código" LIKE 'contra%'
            // Esc in the grid cancels, so this call returns null.
            QTest::keyClick(grid(d), Qt::Key_Escape);
        });
        QVERIFY(first.isNull());

        Call second;
        // Operator 3 is Contendo, and the default field 1 is Descrição. The call's own choices
        // override the first call's field and operator.
        second.defaultOperator = 3;
        open(
            [&](QWidget *d) {
                activate(d);
                QLineEdit *w = word(d);
                QTRY_COMPARE(QApplication::focusWidget(), w);
                QCOMPARE(w->text(), QStringLiteral("contra"));
                // The kept word comes back selected, so the next keystroke replaces it.
                QCOMPARE(w->selectedText(), QStringLiteral("contra"));
                QVERIFY(button(d, "B_Localiza")->isEnabled());
                QVERIFY(part<QRadioButton>(d, "RadioIdentico")->isChecked());
                QCOMPARE(part<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Descrição"));
                QCOMPARE(part<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
                QCOMPARE(grid(d)->model()->rowCount(), 8); // the word is not applied
                QTest::keyClick(w, Qt::Key_Return);
                // Identico with Contendo "contra" keeps exactly one row, code 4.
                QCOMPARE(codes(d), QList<int>{4}); // Idêntico, Contendo "contra"
                w->clear();
                // Clearing the word disables B_Localiza, and that state carries into the third
                // call.
                QVERIFY(!button(d, "B_Localiza")->isEnabled());
                ModalDriver::close(d);
            },
            second);

        open([&](QWidget *d) {
            // The third call shows the cleared word and the disabled button left by the second.
            QVERIFY(!button(d, "B_Localiza")->isEnabled());
            QCOMPARE(word(d)->text(), QString());
            ModalDriver::close(d);
        });
    }

    // Rows only: no search bar, F3 does nothing, Enter in the grid confirms.
    void singleStyle()
    {
        Call call;
        // pgSingle shows rows only.
        call.style = pgStyle::pgSingle;
        const QVariant returned = open(
            [&](QWidget *d) {
                activate(d);
                // The search panel and button are hidden, the menu item is disabled and the focus
                // starts in the grid.
                QVERIFY(!part<QWidget>(d, "Panel1")->isVisible());
                QVERIFY(!button(d, "B_Localiza")->isVisible());
                QVERIFY(!menuItem(d, "Pesquisar1")->isEnabled());
                QTRY_COMPARE(QApplication::focusWidget(), grid(d));
                // F3 runs nothing, so all eight rows stay.
                QTest::keyClick(grid(d), Qt::Key_F3);
                QCOMPARE(grid(d)->model()->rowCount(), 8);
                QTest::keyClick(grid(d), Qt::Key_Down);
                QTest::keyClick(grid(d), Qt::Key_Down);
                // Two downs reach the third row, code 3.
                QTest::keyClick(grid(d), Qt::Key_Return);
            },
            call);
        QCOMPARE(returned, QVariant(3));

        // The next word-search call shows the bar again.
        open([&](QWidget *d) {
            // Style is applied on every call, so the word-search bar comes back.
            QVERIFY(part<QWidget>(d, "Panel1")->isVisible());
            QVERIFY(button(d, "B_Localiza")->isVisible());
            QVERIFY(menuItem(d, "Pesquisar1")->isEnabled());
            ModalDriver::close(d);
        });
    }

    // An error while the statement first runs leaves Open before the window shows.
    void firstRunErrorLeavesBeforeShowing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("orderField");
        QTest::newRow("no such table") << "select * from vanto_ven.nada"
                                       << "";
        // A blank order field builds ORDER BY "", which fails on the first run.
        QTest::newRow("order field of blanks") << codeTableSql() << "   ";
    }
    void firstRunErrorLeavesBeforeShowing()
    {
        QFETCH(QString, sql);
        QFETCH(QString, orderField);
        ModalDriver driver; // no dialog expected
        QString error;
        const QString problems = driver.run(
            [&] {
                try {
                    // Open throws DatabaseError before any window appears; the message is kept to
                    // check that it is not empty.
                    m_dialog->Open(sql, 1, 1, 1, pgStyle::pgWordSearch, orderField);
                } catch (const DatabaseError &e) {
                    error = e.message();
                }
            },
            300);
        // Empty problems means the driver saw no window during the run.
        QCOMPARE(problems, QString());
        QVERIFY(!error.isEmpty());
        QVERIFY(!m_dialog->isVisible());
    }

    // An error in a search or a reorder goes to the error box over the dialog; the grid is
    // empty, the cursor restored, and the next search replaces the faulty filter.
    void searchErrorGoesToTheErrorBox()
    {
        Call call;
        call.defaultField = 5; // outside the fields: none selected
        // Exactly one error box is expected during this test.
        m_dialogs.expectError();
        const QVariant returned = open(
            [&](QWidget *d) {
                activate(d);
                QCOMPARE(part<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
                QTest::keyClicks(word(d), QStringLiteral("pic"));
                // With no field selected, the filter uses Upper("") and the database rejects it.
                QTest::keyClick(word(d), Qt::Key_Return);
                QVERIFY(d->isVisible());
                // The grid is left empty, no override cursor remains, and the focus returns to the
                // word.
                QCOMPARE(grid(d)->model()->rowCount(), 0);
                QVERIFY(!QApplication::overrideCursor());
                QCOMPARE(QApplication::focusWidget(), word(d));
                // Selecting Descrição and searching again replaces the faulty filter. "pic" then
                // matches one row, which confirms with code 7.
                part<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
                QTest::keyClick(word(d), Qt::Key_Return);
            },
            call);
        QCOMPARE(returned, QVariant(7));
        QCOMPARE(m_dialogs.shown().size(), 1);
        QVERIFY2(m_dialogs.shown().first().text.contains(QStringLiteral("no such column")),
                 qPrintable(m_dialogs.shown().first().text));
        // The error box is parented to the dialog.
        QCOMPARE(m_dialogs.shown().first().parent, m_dialog.get());
    }

    // A word that is no number, compared bare with a number field, would fail the statement
    // at Oracle (ORA-01722, where the stand-in finds nothing): refused before it runs, the
    // word kept for correction.
    void wordThatIsNoNumberRefusedOnANumberField()
    {
        // The warning quotes the word trimmed and without doubled quotes.
        m_dialogs.expectWarning(QStringLiteral("'O'NEIL' não é um número"));
        const QVariant returned = open([&](QWidget *d) {
            activate(d);
            part<QComboBox>(d, "ComboBox1")->setCurrentIndex(1); // "Código"
            part<QComboBox>(d, "ComboBox2")->setCurrentIndex(3); // "="
            part<QRadioButton>(d, "RadioIdentico")->click();
            word(d)->setText(QStringLiteral(" O'NEIL "));
            // Code with "=" under Identico compares the word bare, so it is checked as a number
            // before any statement runs.
            QTest::keyClick(word(d), Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(word(d)->text(), QStringLiteral(" O'NEIL "));
            // No statement ran, so all eight rows remain and the word is kept with its spaces.
            QCOMPARE(grid(d)->model()->rowCount(), 8);
            QCOMPARE(QApplication::focusWidget(), word(d));
            QTest::mouseClick(button(d, "B_Cancela"), Qt::LeftButton);
        });
        QVERIFY(returned.isNull());
        QCOMPARE(m_dialogs.shown().size(), 1);
        QCOMPARE(m_dialogs.shown().first().parent, m_dialog.get());
    }

    void reorderErrorGoesToTheErrorBox()
    {
        m_dialogs.expectError();
        const QVariant returned = open([&](QWidget *d) {
            activate(d);
            Global_Library->close(); // the next run fails
            // The failing run is the one a title click starts.
            clickTitle(d, 0);
            QVERIFY(d->isVisible());
            QCOMPARE(grid(d)->model()->rowCount(), 0);
            QVERIFY(!QApplication::overrideCursor());
            // Return in the empty grid confirms without a row, so Open returns null.
            QTest::keyClick(grid(d), Qt::Key_Return);
        });
        QVERIFY(returned.isNull());
        QCOMPARE(m_dialogs.shown().size(), 1);
    }

    // A ResultField beyond the fields makes Open fail once the user confirms.
    void resultFieldBeyondTheFieldsFailsOnConfirm()
    {
        Call call;
        // This result field falls outside the statement's columns; the failure waits until the row
        // value is read on confirmation.
        call.resultField = 3;
        ModalDriver driver;
        driver.expect(kSearchCaption, [](QWidget *d) { QTest::mouseClick(button(d, "B_OK"), Qt::LeftButton); });
        bool failed = false;
        QCOMPARE(driver.run([&] {
            try {
                m_dialog->Open(call.sql, call.resultField, 1, 1, call.style, call.orderField);
            } catch (const Error &) {
                failed = true;
            }
        }),
                 QString());
        QVERIFY(failed);
        // The result is closed even though Open failed.
        QCOMPARE(grid(m_dialog.get())->model()->rowCount(), 0);
    }

    void predicadoIsPublic()
    {
        // The member trims the word and doubles its quote, just as the free Predicado does.
        QCOMPARE(m_dialog->Predicado(QStringLiteral("Contendo"), QStringLiteral(" d'água ")),
                 QStringLiteral("LIKE '%d''água%' "));
    }
};

QTEST_MAIN(TestSearchDialog)
#include "tst_searchdialog.moc"
