/*
 * Qt Test cases that drive the TF_ProdutoAgregar window, which lists a company's products for a
 * period and lets each one be given an Agregar code, against the database fixture of
 * MappingWindowCase. Each private slot is one case; the `_data` slots feed it rows. The cases
 * share `m_mapping` (the window), `m_db` (the fixture database) and `m_dialogs` (scripted message
 * boxes). Every dialog a step raises must be expected in `m_dialogs` before that step runs, and
 * modal windows are scripted with ModalDriver. Results are checked in two places: the grid model
 * through `rowText`, and the stored ids through `storedId` and `mappings`.
 */
#include "ExportData.h"
#include "MappingData.h"
#include "MappingWindowCase.h"
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/EmpresaLookupBox.h"
#include "mapping/widgets/ProdutosGrid.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "preview/widgets/PreviewViewer.h"
#include "preview/widgets/TCF_PreviewXE.h"
#include "preview/widgets/TNumEdit.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/Rotinas7.h"
#include "session/widgets/NullableDateEdit.h"
#include "support/BuildMachineTool.h"
#include "support/ModalDriver.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>

using namespace agregar;
using namespace agregar::test;
using M = ProdutoAgregarModel;

namespace {
// Rows of the list for March 2024 (see MappingData): materials 3101 and 3102, then the
// sold products 4001 (PICANHA, code 101) and 4002 (ALCATRA, no code).
constexpr int kRowBoi = 0;
constexpr int kRowVaca = 1;
constexpr int kRowPicanha = 2;
constexpr int kRowAlcatra = 3;
} // namespace

class TestProdutoAgregar : public MappingWindowCase
{
    Q_OBJECT

private:
    // The search dialog of the code cell's button.
    void seed() override
    {
        MappingWindowCase::seed();
        // The base seeding runs first; then a search dialog instance is registered under
        // `F_PesquisaGlobal7`, and searchDialogButton opens it.
        LibraryState::hold(F_PesquisaGlobal7, new TF_PesquisaGlobal7);
    }

    // Both accessors reach into the window held by `m_mapping`, so they are usable only while a
    // window exists.
    ProdutosGrid *grid() const { return m_mapping->grd_Produtos(); }
    M *model() const { return m_mapping->produtos(); }

    // The product's Agregar id as stored, "null" when it has none.
    QString storedId(int sequencial) const
    {
        const QVariant id = m_db->scalar(
            QStringLiteral("select id_produto_agregar from vanto_ven.produto where sequencial_produto = %1")
                .arg(sequencial));
        return id.isNull() ? QStringLiteral("null") : QString::number(id.toDouble());
    }

    QString mappings() const
    {
        // Joins products 1, 2 and 3101 into one line, e.g. "1=1 2=null 3101=1", so a case can
        // check that a write touched only the row it should.
        return QStringList{QStringLiteral("1=") + storedId(1), QStringLiteral("2=") + storedId(2),
                           QStringLiteral("3101=") + storedId(3101)}
            .join(u' ');
    }

    // Waits for the handler of a committed code: it ends by reading the row again.
    static bool rowReadAgain(const QSignalSpy &changes)
    {
        // Each recorded dataChanged carries its top-left index first. A change that starts at the
        // hidden id column marks the re-read that ends the commit handler, so a change seen on the
        // code cell alone is not enough.
        for (const QList<QVariant> &change : changes) {
            if (change.at(0).toModelIndex().column() == M::IdProdutoAgregar)
                return true;
        }
        return false;
    }

    QString rowText(int row) const
    {
        // Gives "code|description", for example "300106|ALCATRA", or "|" when the row has neither.
        return model()->index(row, M::CodigoAgregar).data().toString() + u'|'
            + model()->index(row, M::DescricaoProdutoAgregar).data().toString();
    }

    // Opens the code cell's editor on row.
    QLineEdit *editCode(int row)
    {
        const QModelIndex cell = model()->index(row, M::CodigoAgregar);
        // Focus and the current index are set before edit() so that the editor opens on this cell
        // and later key events reach it.
        grid()->setFocus();
        grid()->setCurrentIndex(cell);
        grid()->edit(cell);
        // The editor is found by its object name. It is null when no editor opened, and callers
        // verify that.
        auto *editor = grid()->findChild<QLineEdit *>(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
        if (editor)
            editor->selectAll();
        return editor;
    }

private Q_SLOTS:
    void creation()
    {
        // The server's clock on 15 March 2024 at noon.
        const qint64 shift = QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
        m_db->exec(QStringLiteral("update main.standin_setting set value = '%1' where name = 'sysdate_offset_seconds'")
                       .arg(shift));
        m_db->connect();
        Global_Library->SetEmpresa(1);

        m_mapping = std::make_unique<TF_ProdutoAgregar>();
        QCOMPARE(m_mapping->objectName(), QStringLiteral("F_ProdutoAgregar"));
        QCOMPARE(m_mapping->windowTitle(), QStringLiteral("Configuração Produtos AGREGAR-RS"));
        QCOMPARE(F_ProdutoAgregar, m_mapping.get());
        QCOMPARE(m_mapping->ComboEmpresa()->currentText(), QStringLiteral("( 01) FRIGORIFICO SANTA ROSA LTDA"));
        QCOMPARE(m_mapping->cxDataInicial()->value(), QDate(2024, 3, 1));
        QCOMPARE(m_mapping->cxDataFinal()->value(), QDate(2024, 3, 15));
        QCOMPARE(model()->rowCount(), 0); // nothing searched yet

        // One window at a time.
        QVERIFY_THROWS_EXCEPTION(Error, TF_ProdutoAgregar());
        QCOMPARE(F_ProdutoAgregar, m_mapping.get());
        m_mapping.reset();
        QCOMPARE(F_ProdutoAgregar, nullptr);
    }

    void companyOutsideTheList()
    {
        // Company 2 has no parameters row: the box stays empty and the search takes the
        // list's first row.
        ExportData::insert(QStringLiteral("vanto_fis.empresa"), {{"codigo_empresa", 2}, {"razao_social", "OUTRA"}});
        Global_Library->SetEmpresa(2);
        m_mapping = std::make_unique<TF_ProdutoAgregar>();
        QCOMPARE(m_mapping->ComboEmpresa()->currentIndex(), -1);
        m_mapping->cxDataInicial()->setValue(QDate(2024, 3, 1));
        m_mapping->cxDataFinal()->setValue(QDate(2024, 3, 31));
        QVERIFY(m_mapping->B_LocalizaClick());
        QCOMPARE(model()->rowCount(), 4);
    }

    void bothHalvesListed()
    {
        openMarch();
        QStringList rows;
        for (int row = 0; row < model()->rowCount(); ++row)
            rows.append(model()->index(row, M::CodigoProduto).data().toString() + u'|' + rowText(row));
        // Each entry is product code, Agregar code and Agregar description. Material 3101 shows
        // code 101 with no description.
        QCOMPARE(rows, (QStringList{"3101|101|", "3102||", "4001|101|", "4002||"}));
        QVERIFY(!grid()->isLoading());
        QVERIFY(grid()->isColumnHidden(M::IdProdutoAgregar));
        // The list opens with the code cell of the first row current and the id column hidden.
        QCOMPARE(grid()->currentIndex(), model()->index(0, M::CodigoAgregar));
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("start empty") << QDate() << QDate(2024, 3, 31) << "Periodo não preenchido corretamente!";
        QTest::newRow("end empty") << QDate(2024, 3, 1) << QDate() << "Periodo não preenchido corretamente!";
        QTest::newRow("both empty") << QDate() << QDate() << "Periodo não preenchido corretamente!";
        QTest::newRow("start after end") << QDate(2024, 3, 11) << QDate(2024, 3, 10)
                                         << "Data final não pode ser menor que a data inicial!";
        // An empty message means the period is accepted and the search runs.
        QTest::newRow("same day searches") << QDate(2024, 3, 10) << QDate(2024, 3, 10) << "";
    }
    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        openMarch();
        // Every sale is cancelled first, so a search that does run drops to the 2 materials, while
        // a refused one keeps the 4 rows already shown.
        m_db->exec(QStringLiteral("update vanto_ven.v_relacao_faturamento set situacao = 'C'"));
        // Focus starts on the end date so that the return of focus to the start date after a
        // refusal can be seen.
        m_mapping->cxDataFinal()->setFocus();
        m_mapping->cxDataInicial()->setValue(from);
        m_mapping->cxDataFinal()->setValue(to);
        if (!message.isEmpty())
            m_dialogs.expectPlain(message);
        clickLocaliza();
        if (message.isEmpty()) {
            QCOMPARE(model()->rowCount(), 2); // searched again: only the materials
            return;
        }
        QCOMPARE(model()->rowCount(), 4); // the list keeps what it showed
        // The refusal message is parented to the mapping window, and focus goes back to the start
        // date.
        QCOMPARE(m_dialogs.shown().last().parent, m_mapping.get());
        QTRY_COMPARE(QApplication::focusWidget(), m_mapping->cxDataInicial());
    }

    void typedCode_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // every product's Agregar id afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        // The stored state no write changes. Each row below also keeps 3101=1, since material 3101
        // is not edited.
        const QString before = QStringLiteral("1=1 2=null 3101=1");
        QTest::newRow("code in the table") << kRowAlcatra << "300106"
                                           << "1=1 2=3 3101=1"
                                           << "300106|ALCATRA"
                                           << "";
        // "0300105" resolves to code 300105, whose id is 2, so product 2 ends up with id 2.
        QTest::newRow("code written with a leading zero") << kRowAlcatra << "0300105"
                                                          << "1=1 2=2 3101=1"
                                                          << "300105|PICANHA"
                                                          << "";
        QTest::newRow("replaces an earlier code") << kRowPicanha << "300105"
                                                  << "1=2 2=null 3101=1"
                                                  << "300105|PICANHA"
                                                  << "";
        // Said, and back in the cell with the code as typed, for the user to correct it.
        QTest::newRow("unknown code writes nothing") << kRowPicanha << "999" << before << "101|"
                                                     << "warning: O código AGREGAR \"999\" não existe na tabela de "
                                                        "produtos AGREGAR.";
        // The backspace on the selected text empties the cell, and the id of product 1 becomes
        // null.
        QTest::newRow("empty clears") << kRowPicanha << ""
                                      << "1=null 2=null 3101=1"
                                      << "|"
                                      << "";
        QTest::newRow("not a number") << kRowPicanha << "12a" << before << "101|"
                                      << "'12a' não é um número válido";
        // Row 3102 has no product: nothing is stored, and the cell shows "|" without keeping the
        // typed code.
        QTest::newRow("row without product") << kRowVaca << "300106" << before << "|"
                                             << "";
    }
    void typedCode()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        openMarch();
        const QString warningPrefix = QStringLiteral("warning: ");
        // A "warning: " prefix sends the rest of the text to expectWarning; any other non-empty
        // text is expected as an error.
        const bool warned = error.startsWith(warningPrefix);
        if (warned)
            m_dialogs.expectWarning(error.mid(warningPrefix.size()));
        else if (!error.isEmpty())
            m_dialogs.expectError(error);
        // The spy is created before editing so that the re-read caused by the commit is recorded.
        const QSignalSpy changes(model(), &M::dataChanged);
        QLineEdit *editor = editCode(row);
        QVERIFY(editor);
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter moved on to the next cell of the row.
        QCOMPARE(grid()->currentIndex(), model()->index(row, M::DescricaoProdutoAgregar));
        // QTRY_VERIFY keeps the event loop running until the commit handler has re-read the row.
        QTRY_VERIFY(rowReadAgain(changes));
        QCOMPARE(rowText(row), shown);
        QCOMPARE(mappings(), stored);
        if (!warned)
            return;
        QCOMPARE(grid()->currentIndex(), model()->index(row, M::CodigoAgregar));
        QLineEdit *again = nullptr;
        // Several editors may share this object name; the last visible one is the editor reopened
        // for the correction.
        for (QLineEdit *open : grid()->findChildren<QLineEdit *>(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor")))
            again = open->isVisible() ? open : again;
        QVERIFY(again);
        // The reopened editor holds the rejected text, all selected, so that retyping replaces it.
        QCOMPARE(again->text(), typed);
        QCOMPARE(again->selectedText(), typed);
        QCOMPARE(QApplication::focusWidget(), again);
    }

    void typingStartsTheEditor()
    {
        openMarch();
        grid()->setFocus();
        grid()->setCurrentIndex(model()->index(kRowAlcatra, M::CodigoAgregar));
        // The first key pressed on the grid opens the editor and becomes its first character. "3"
        // plus "00106" gives 300106, and Tab commits it like Enter.
        QTest::keyClick(grid(), Qt::Key_3);
        auto *editor = grid()->findChild<QLineEdit *>(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("00106"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(rowText(kRowAlcatra), QStringLiteral("300106|ALCATRA"));
        QCOMPARE(storedId(2), QStringLiteral("3"));
    }

    // A click on a row, then the code typed at once through the window, as the user does:
    // the characters go into the row's code cell, whichever cell was clicked, and never
    // move to another row (the view's keyboard search would take them).
    void typedRightAfterAClick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("rowCurrentBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Code 900010 (id 9, MIÚDOS) is inserted by the test itself before the window searches.
        QTest::newRow("on the description") << kRowAlcatra << int(M::DescricaoProduto) << false << "900010"
                                            << "1=1 2=9 3101=1"
                                            << "900010|MIÚDOS";
        QTest::newRow("on the product code, typed like another row's")
            << kRowAlcatra << int(M::CodigoProduto) << false << "300106"
            << "1=1 2=3 3101=1"
            << "300106|ALCATRA";
        // With the row already current, the click lands on a selected cell, which may open the
        // editor directly.
        QTest::newRow("on the code cell of the current row") << kRowAlcatra << int(M::CodigoAgregar) << true << "900010"
                                                             << "1=1 2=9 3101=1"
                                                             << "900010|MIÚDOS";
        QTest::newRow("on the Agregar description")
            << kRowPicanha << int(M::DescricaoProdutoAgregar) << false << "900010"
            << "1=9 2=null 3101=1"
            << "900010|MIÚDOS";
    }
    void typedRightAfterAClick()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, rowCurrentBefore);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The extra Agregar code must exist before openMarch so that the search and the lookup
        // both see it.
        ExportData::insert(QStringLiteral("vanto_ven.produto_agregar"),
                           {{"id_produto_agregar", 9}, {"codigo_agregar", 900010}, {"descricao", "MIÚDOS"}});
        openMarch();
        // Key and mouse events below go to the QWindow, so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(m_mapping.get()));
        QWindow *window = m_mapping->windowHandle();
        // The row is made current on another cell only for the case that clicks a cell of the
        // current row.
        if (rowCurrentBefore)
            grid()->setCurrentIndex(model()->index(row, M::DescricaoProduto));
        const QRect cell = grid()->visualRect(model()->index(row, column));
        // QTest on a QWindow takes window coordinates, so the cell centre is mapped from the
        // viewport into the mapping window.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          grid()->viewport()->mapTo(m_mapping.get(), cell.center()));
        // The grid, or the code cell's editor that a click on the selected cell opens.
        QVERIFY(QApplication::focusWidget() == grid() || grid()->isAncestorOf(QApplication::focusWidget()));
        const QSignalSpy changes(model(), &M::dataChanged);
        // Each character is sent to the window as Latin-1, so the typed codes here are plain
        // digits.
        for (QChar c : typed)
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(rowReadAgain(changes));
        QCOMPARE(rowText(row), shown);
        QCOMPARE(mappings(), stored);
        QCOMPARE(grid()->currentIndex(), model()->index(row, M::DescricaoProdutoAgregar));
    }

    void searchDialogButton_data()
    {
        QTest::addColumn<QString>("typedBefore");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("choose by description") << "" << true << "3"
                                               << "300106|ALCATRA";
        QTest::newRow("choice wins over what was typed") << "999" << true << "3"
                                                         << "300106|ALCATRA";
        // Text typed before the dialog is not committed when the dialog is cancelled: product 2
        // stays null and the cell shows "|".
        QTest::newRow("cancel changes nothing") << "300105" << false << "null"
                                                << "|";
    }
    void searchDialogButton()
    {
        QFETCH(QString, typedBefore);
        QFETCH(bool, choose);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        openMarch();
        QLineEdit *editor = editCode(kRowAlcatra);
        QVERIFY(editor);
        QTest::keyClicks(editor, typedBefore);
        // The search button lives inside the editor of the code cell.
        auto *button = editor->findChild<QToolButton *>();
        QVERIFY(button);
        QCOMPARE(button->defaultAction()->text(), QStringLiteral("Pesquisar Produtos Agregar"));

        QStringList fields;
        ModalDriver driver;
        // The handler runs while the modal dialog titled "Pesquisa " is open. It records the field
        // choices of ComboBox1, then either cancels with Escape or searches for "ALC".
        driver.expect(QStringLiteral("Pesquisa "), [&](QWidget *dialog) {
            auto *search = qobject_cast<QComboBox *>(dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1")));
            for (int i = 0; search && i < search->count(); ++i)
                fields.append(search->itemText(i));
            if (!choose) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto *word = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"));
            QTest::keyClicks(word, QStringLiteral("ALC"));
            QTest::keyClick(word, Qt::Key_Return); // one row found: confirmed at once
        });
        // run() clicks the button, lets the driver handle the modal dialog, and returns any
        // failures as text.
        const QString failures = driver.run([&] { QTest::mouseClick(button, Qt::LeftButton); });
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
        QCOMPARE(fields, (QStringList{"Descrição", "Código"}));
        QTRY_COMPARE(rowText(kRowAlcatra), shown);
        QCOMPARE(storedId(2), stored);
    }

    // The last column ends inside the grid, also once the vertical scroll bar takes its
    // width: no column is cut and there is nothing to scroll sideways.
    void lastColumnFullyShown_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrollBar");
        // At width 772, a height of 557 fits every row; at 200, rows overflow and the vertical
        // scroll bar appears.
        QTest::newRow("every row shown") << 557 << false;
        QTest::newRow("rows below the fold") << 200 << true;
    }
    void lastColumnFullyShown()
    {
        QFETCH(int, height);
        QFETCH(bool, scrollBar);
        openMarch();
        m_mapping->resize(772, height);
        QTRY_COMPARE(grid()->verticalScrollBar()->isVisible(), scrollBar);
        QHeaderView *header = grid()->horizontalHeader();
        const int last = M::DescricaoProdutoAgregar;
        // The last section's viewport position plus its width must not pass the viewport's right
        // edge, and the section keeps at least 200 pixels.
        QTRY_VERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <= grid()->viewport()->width());
        QVERIFY(header->sectionSize(last) >= 200);
        QVERIFY(!grid()->horizontalScrollBar()->isVisible());
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
    }

    void enterAndTabWalkTheCells()
    {
        openMarch();
        grid()->setFocus();
        grid()->setCurrentIndex(model()->index(kRowBoi, M::CodigoProduto));
        // Return and Enter both move one cell to the right, and neither opens the editor.
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->currentIndex(), model()->index(kRowBoi, M::DescricaoProduto));
        QTest::keyClick(grid(), Qt::Key_Enter);
        QCOMPARE(grid()->currentIndex(), model()->index(kRowBoi, M::CodigoAgregar)); // the hidden id is skipped
        QTest::keyClick(grid(), Qt::Key_Tab);
        // From the code cell, the first Tab reaches the Agregar description and the second wraps
        // to the first cell of the next row.
        QTest::keyClick(grid(), Qt::Key_Tab);
        QCOMPARE(grid()->currentIndex(), model()->index(kRowVaca, M::CodigoProduto));
        QVERIFY(!grid()->findChild<QLineEdit *>(QStringLiteral("view_ProdutosCODIGO_AGREGAREditor")));
    }

    void enterMovesBetweenControlsAndEscapeStays()
    {
        openMarch();
        m_mapping->ComboEmpresa()->setFocus();
        // In the filter controls, Return and Enter move focus to the next control, and Escape
        // leaves the window open.
        QTest::keyClick(m_mapping->ComboEmpresa(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_mapping->cxDataInicial());
        QTest::keyClick(m_mapping->cxDataInicial(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), m_mapping->cxDataFinal());
        QTest::keyClick(m_mapping->cxDataFinal(), Qt::Key_Escape);
        QVERIFY(m_mapping->isVisible());
    }

    // "&Localiza" and "&Layout Importação Produtos" share Alt+L: it clicks Localiza, the
    // first on the bar; the captions stay as they are.
    void altLSearches()
    {
        openMarch();
        QVERIFY(QTest::qWaitForWindowActive(m_mapping.get()));
        auto *localiza = m_mapping->findChild<QToolButton *>(QStringLiteral("B_Localiza"));
        auto *altera = m_mapping->findChild<QToolButton *>(QStringLiteral("B_Altera"));
        QCOMPARE(localiza->text(), QStringLiteral("&Localiza"));
        QCOMPARE(altera->text(), QStringLiteral("&Layout Importação Produtos"));
        const QSignalSpy localizaClicks(localiza, &QToolButton::clicked);
        const QSignalSpy alteraClicks(altera, &QToolButton::clicked);
        // Cancelling every sale makes a completed Localiza search show 2 rows, which proves the
        // search ran.
        m_db->exec(QStringLiteral("update vanto_ven.v_relacao_faturamento set situacao = 'C'"));
        m_mapping->cxDataFinal()->setFocus();
        // With the start date focused, Alt+L goes to the window. B_Altera must stay unclicked and
        // its preview never open.
        QTest::keyClick(m_mapping->windowHandle(), Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(localizaClicks.count(), 1);
        QCOMPARE(model()->rowCount(), 2); // searched again: only the materials
        QCOMPARE(alteraClicks.count(), 0);
        QVERIFY(!CF_PreviewXE);
    }

    // The export's hand-off: the company and period shown, only the products of the key
    // list, also at a later search; a second list replaces the first.
    void openedOnAKeyList()
    {
        openMarch();
        // The start date is cleared so that setting the period can be attributed to openOnKeyList.
        m_mapping->cxDataInicial()->clear();
        // Key list 2 is emptied and given products 2 and 3101. openOnKeyList then opens company 1
        // for March narrowed to that list.
        LimpaClausulaIn(2);
        InsereClausulaIn(2, 2.0);
        InsereClausulaIn(2, 3101.0);
        QVERIFY(m_mapping->openOnKeyList(1, QDate(2024, 3, 1), QDate(2024, 3, 31), 2));
        QCOMPARE(m_mapping->ComboEmpresa()->currentEmpresa()->codigo_empresa, 1.0);
        QCOMPARE(m_mapping->cxDataInicial()->value(), QDate(2024, 3, 1));
        QCOMPARE(m_mapping->cxDataFinal()->value(), QDate(2024, 3, 31));
        QCOMPARE(model()->rowCount(), 2);
        // Rows come in the search's own order: BOI GORDO (3101) first, then ALCATRA (2).
        QCOMPARE(model()->row(0).descricao_produto, QStringLiteral("BOI GORDO"));
        QCOMPARE(model()->row(1).descricao_produto, QStringLiteral("ALCATRA"));
        // A product whose code is set stays in the narrowed list.
        QLineEdit *editor = editCode(1);
        QTest::keyClicks(editor, QStringLiteral("300106"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(storedId(2), QStringLiteral("3"));
        // A later Localiza keeps the key list, and the newly coded ALCATRA remains as row 1.
        clickLocaliza();
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(rowText(1), QStringLiteral("300106|ALCATRA"));

        LimpaClausulaIn(3);
        InsereClausulaIn(3, 1.0);
        // Opening on list 3, which holds only product 1, replaces list 2: only PICANHA is shown.
        QVERIFY(m_mapping->openOnKeyList(1, QDate(2024, 3, 1), QDate(2024, 3, 31), 3));
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(model()->row(0).descricao_produto, QStringLiteral("PICANHA"));
    }

    void failedSearchUnlocksTheGrid()
    {
        openMarch();
        // A product code that is no number fails the query's numeric order.
        m_db->exec(QStringLiteral("update vanto_ven.produto set codigo_produto = 'X1' where sequencial_produto = 2"));
        // The database error is shown as an error dialog. The grid is then no longer loading and
        // the list is empty.
        m_dialogs.expectError(QStringLiteral("ORA-01722: invalid number"));
        clickLocaliza();
        QVERIFY(!grid()->isLoading());
        QCOMPARE(model()->rowCount(), 0);
    }

    // B_Altera: the layout sheet in the preview, paged, zoomed and printed to a PDF file;
    // the preview window is gone afterwards.
    void layoutSheetInThePreview()
    {
        openMarch();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("layout.pdf"));
        // The print dialog is scripted to write a PDF into the temporary folder.
        m_dialogs.expectPrint(pdf);
        int pages = 0;
        QString status;
        ModalDriver driver;
        // The handler runs inside the modal preview. It checks the preview's owner and global
        // pointer, waits for the report to run, sets whole-page zoom, and jumps to the last page
        // with Ctrl+End to read the status. Ctrl+P then prints and Escape closes.
        driver.expect(QStringLiteral("Visualização"), [&](QWidget *dialog) {
            auto *preview = qobject_cast<TCF_PreviewXE *>(dialog);
            QVERIFY(preview);
            QCOMPARE(CF_PreviewXE, preview);
            QCOMPARE(preview->parentWidget(), m_mapping.get());
            QTRY_VERIFY(preview->executed());
            pages = preview->ppViewer1()->pageCount();
            preview->CB_Zoom()->setCurrentText(QStringLiteral("Página Inteira"));
            QTRY_VERIFY(preview->NumEdit1()->hasFocus());
            QTest::keyClick(preview->NumEdit1(), Qt::Key_End, Qt::ControlModifier);
            status = preview->L_Status()->text();
            QTest::keyClick(preview->NumEdit1(), Qt::Key_P, Qt::ControlModifier);
            QTest::keyClick(preview->NumEdit1(), Qt::Key_Escape);
        });
        const QString failures = driver.run([&] {
            QTest::mouseClick(m_mapping->findChild<QToolButton *>(QStringLiteral("B_Altera")), Qt::LeftButton);
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
        QCOMPARE(pages, 1);
        QCOMPARE(status, QStringLiteral("Página 1 de 1"));
        // After closing, the global preview pointer is null and no preview child remains under the
        // window.
        QVERIFY(!CF_PreviewXE);
        QVERIFY(m_mapping->findChildren<TCF_PreviewXE *>().isEmpty());

#if !defined(Q_OS_WIN)
        // Windows' off-screen platform, which these window tests run on, has no fonts; the
        // sheet's text as an installation draws it is read on Windows' own platform.
        const BuildMachineTool text = BuildMachineTool::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(text.exitCode, 0);
        const QString printed = QString::fromUtf8(text.out);
        QVERIFY2(printed.contains(QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS")), qPrintable(printed));
        // The user caption appears exactly once, so the header is drawn only once on the one page.
        QCOMPARE(printed.count(QStringLiteral("Usuário: ")), 1);
#endif
        // The print dialog and the PDF carry the sheet's own name.
        const QString sheetName = QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS");
        QCOMPARE(m_dialogs.shownTexts().last(), QStringLiteral("print dialog: ") + sheetName);
        const BuildMachineTool info = BuildMachineTool::run(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(info.exitCode, 0);
        // pdfinfo pads the Title field with spaces; the line must end right after the sheet name.
        QVERIFY2(QString::fromUtf8(info.out).contains(QStringLiteral("Title:           ") + sheetName + u'\n'),
                 info.out.constData());
    }
};

QTEST_MAIN(TestProdutoAgregar)
#include "tst_produtoagregar.moc"
