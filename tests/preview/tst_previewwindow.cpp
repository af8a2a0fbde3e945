/*
 * Drives the preview window with a three-page report, as a user drives it with keys, clicks and
 * the zoom box. Dialogs go to a scripted backend that each test fills with its expected boxes, and
 * cleanup checks that those boxes were shown. show() opens the window the way Execute does but
 * without its modal loop, while the Execute tests run the loop through ModalDriver. The report
 * counts its generations, so a test can tell whether an action generated the report again.
 */
#include "ThreePageReport.h"
#include "preview/widgets/PreviewViewer.h"
#include "preview/widgets/TCF_PreviewXE.h"
#include "preview/widgets/TNumEdit.h"
#include "session/FormatSettings.h"
#include "support/BuildMachineTool.h"
#include "support/ModalDriver.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace agregar;
using namespace agregar::test;
using Zoom = PreviewViewer::ZoomSetting;

// Every test gets a fresh dialog backend, report and window, so no page, zoom or dialog
// expectation carries over.
class TestPreviewWindow : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole case. init clears it and builds a new backend pointing at it.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScopedDialogBackend> m_backend;
    // Reassigned in init to clear its generation count and its fail flag.
    ThreePageReport m_report;
    std::unique_ptr<TCF_PreviewXE> m_window;

    PreviewViewer *viewer() const { return m_window->ppViewer1(); }
    TNumEdit *field() const { return m_window->NumEdit1(); }
    // Finds a tool button by its object name, and returns null if there is none.
    QToolButton *button(const char *name) const
    {
        return m_window->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    // The window shown as Execute shows it, without its modal loop.
    void show()
    {
        // The report is set before the window shows, and focus is expected to land in the page
        // field.
        viewer()->setReport(&m_report);
        m_window->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(field()->hasFocus());
    }
    void open()
    {
        show();
        // The first page from its top, once the page width has settled.
        QTRY_COMPARE(viewer()->absolutePageNumber(), 1);
        QTRY_COMPARE(position(), 0);
    }
    // Every key goes to the page field, as a user typing there.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field(), Qt::Key(key), modifiers);
    }
    // Both values come from the viewer's scroll box. bottom is the largest vertical position on
    // the current page.
    int position() const { return viewer()->scrollBox().verticalPosition; }
    int bottom() const { return viewer()->scrollBox().verticalBottom; }

private Q_SLOTS:
    // Set once for the whole case, because the status texts and "2,5" use the pt_BR convention.
    void initTestCase() { FormatSettings::library().setSeparatorsFrom(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        m_dialogs.clear();
        m_backend = std::make_unique<ScopedDialogBackend>(&m_dialogs);
        m_report = ThreePageReport();
        m_window = std::make_unique<TCF_PreviewXE>();
    }
    // The window is destroyed before the backend. An empty string from verify is taken as every
    // expected dialog having been seen.
    void cleanup()
    {
        m_window.reset();
        m_backend.reset();
        QCOMPARE(m_dialogs.verify(), QString());
    }

    // Opening generates the report exactly once, at page width on page 1. The field shows "1", all
    // of it selected.
    void opensOnTheFirstPageAtPageWidth()
    {
        open();
        QCOMPARE(m_report.generations, 1);
        QVERIFY(m_window->executed());
        QCOMPARE(viewer()->pageCount(), 3);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QCOMPARE(viewer()->zoomSetting(), Zoom::PageWidth);
        QCOMPARE(m_window->CB_Zoom()->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(field()->text(), QStringLiteral("1"));
        QCOMPARE(field()->selectedText(), QStringLiteral("1"));
        QCOMPARE(m_window->L_Status()->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(position(), 0);
        QVERIFY(bottom() > 0);
    }

    // The bold status line shows its whole text: "Página" keeps the tail of its g and
    // the accent of its á, nothing of them on the panel's first or last pixel row.
    void statusLineFitsItsFont()
    {
        open();
        const QLabel *status = m_window->L_Status();
        QVERIFY(status->font().bold());
        QCOMPARE(status->text(), QStringLiteral("Página 1 de 3"));
        QWidget *panel = status->parentWidget();
        QVERIFY(panel->rect().contains(status->geometry()));
        // At least 15 pixels, so that a first and a last row free of ink leave room for the text
        // between them.
        QVERIFY(panel->height() >= 15);
        const QImage shown = panel->grab().toImage();
        const QColor background = panel->palette().color(QPalette::Window);
        const auto inked = [&](int y) {
            for (int x = 0; x < shown.width(); ++x) {
                // A pixel counts as ink when its gray level differs from the background's by more
                // than 40.
                if (qAbs(qGray(shown.pixel(x, y)) - qGray(background.rgb())) > 40)
                    return true;
            }
            return false;
        };
        QVERIFY(!inked(0));
        QVERIFY(!inked(shown.height() - 1));
    }

    void typedPageAndEnter()
    {
        open();
        key(Qt::Key_3);
        key(Qt::Key_Return);
        QCOMPARE(viewer()->absolutePageNumber(), 3);
        QCOMPARE(field()->Value(), 3.0);
        QCOMPARE(m_window->L_Status()->text(), QStringLiteral("Página 3 de 3"));
    }

    // Page 7 is beyond three pages, so the page stays 1 and the field goes back to 1.
    void pageBeyondTheReportKeepsThePage()
    {
        open();
        key(Qt::Key_7);
        key(Qt::Key_Return);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QCOMPARE(field()->Value(), 1.0);
    }

    // A value typed in some other way than by keys (pasted) that is no whole page number.
    void fractionalPageIsAConversionError()
    {
        open();
        field()->setText(QStringLiteral("2,5"));
        m_dialogs.expectError(QStringLiteral("'2,5' não é um número inteiro válido"));
        key(Qt::Key_Return);
        QCOMPARE(m_dialogs.verify(), QString());
        QCOMPARE(viewer()->absolutePageNumber(), 1);
    }

    void pageButtons_data()
    {
        // As the rows show, SpeedButton5 moves to the next page, SpeedButton6 to the last,
        // SpeedButton4 to the previous and SpeedButton3 to the first. None of them goes past
        // either end.
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("next twice, then beyond the last")
            << QStringList{"SpeedButton5", "SpeedButton5", "SpeedButton5"} << QList<int>{2, 3, 3};
        QTest::newRow("last, previous, first")
            << QStringList{"SpeedButton6", "SpeedButton4", "SpeedButton3"} << QList<int>{3, 2, 1};
        QTest::newRow("previous on the first page") << QStringList{"SpeedButton4"} << QList<int>{1};
    }
    void pageButtons()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, pages);
        open();
        for (int i = 0; i < buttons.size(); ++i) {
            QTest::mouseClick(button(buttons.at(i).toLatin1().constData()), Qt::LeftButton);
            QCOMPARE(viewer()->absolutePageNumber(), pages.at(i));
            QCOMPARE(field()->Value(), double(pages.at(i)));
        }
        // After button clicks, focus is back in the page field.
        QVERIFY(field()->hasFocus());
    }

    // Down in the zoom box picks "Página Inteira" without generating the report again. The whole
    // page fits, so the scroll bottom drops to 0, and focus returns to the page field.
    void wholePageKeepsTheGeneration()
    {
        open();
        m_window->CB_Zoom()->setFocus();
        QTRY_VERIFY(m_window->CB_Zoom()->hasFocus());
        QTest::keyClick(m_window->CB_Zoom(), Qt::Key_Down);
        QCOMPARE(m_window->CB_Zoom()->currentText(), QStringLiteral("Página Inteira"));
        QCOMPARE(viewer()->zoomSetting(), Zoom::WholePage);
        QTRY_VERIFY(field()->hasFocus());
        QCOMPARE(m_report.generations, 1);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QTRY_COMPARE(bottom(), 0);
    }

    void zoomPercentages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("percent");
        // The item "Tamanho Normal" means 100 percent.
        QTest::newRow("Tamanho Normal") << QStringLiteral("Tamanho Normal") << 100;
        QTest::newRow("10%") << QStringLiteral("10%") << 10;
        QTest::newRow("150%") << QStringLiteral("150%") << 150;
    }
    void zoomPercentages()
    {
        QFETCH(QString, item);
        QFETCH(int, percent);
        open();
        m_window->CB_Zoom()->setCurrentText(item);
        QCOMPARE(viewer()->zoomSetting(), Zoom::Percentage);
        QCOMPARE(viewer()->zoomPercentage(), percent);
        // The preview widget's zoom factor is the percentage divided by 100, e.g. 150 gives 1.5.
        QCOMPARE(viewer()->previewWidget()->zoomFactor(), percent / 100.0);
        QTRY_VERIFY(field()->hasFocus());
    }

    // Ctrl+End and Ctrl+Home change the page, while End and Home only scroll within it. Down and
    // Up move by one vertical increment.
    void keysMoveThroughThePages()
    {
        open();
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(viewer()->absolutePageNumber(), 3);
        QCOMPARE(field()->Value(), 3.0);
        key(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(viewer()->absolutePageNumber(), 1);

        key(Qt::Key_End);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QCOMPARE(position(), bottom());
        key(Qt::Key_Home);
        QCOMPARE(position(), 0);

        key(Qt::Key_Down);
        QCOMPARE(position(), viewer()->scrollBox().verticalIncrement);
        key(Qt::Key_Up);
        QCOMPARE(position(), 0);
    }

    void pageDownAtTheBottomGoesToTheNextTop()
    {
        open();
        key(Qt::Key_PageDown);
        // One Page Down moves ten vertical increments, or only to the bottom on a page shorter
        // than that.
        QCOMPARE(position(), std::min(bottom(), 10 * viewer()->scrollBox().verticalIncrement));
        key(Qt::Key_End);
        // At the bottom, Page Down enters page 2 at its top, and Page Up from there goes back to
        // page 1 at its bottom.
        key(Qt::Key_PageDown);
        QCOMPARE(viewer()->absolutePageNumber(), 2);
        QCOMPARE(field()->Value(), 2.0);
        QCOMPARE(position(), 0);
        key(Qt::Key_PageUp);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QCOMPARE(position(), bottom());
    }

    // At the ends of the report the page keys stay where they are.
    void pageKeysAtTheEnds()
    {
        // Page Up on page 1 at its top, and Page Down on page 3 at its bottom, leave both the page
        // and the position unchanged.
        open();
        key(Qt::Key_PageUp);
        QCOMPARE(viewer()->absolutePageNumber(), 1);
        QCOMPARE(position(), 0);
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_End);
        key(Qt::Key_PageDown);
        QCOMPARE(viewer()->absolutePageNumber(), 3);
        QCOMPARE(position(), bottom());
    }

    void shortcutsWorkFromThePageField()
    {
        open();
        // Ctrl+Z from the page field focuses the zoom box, and Ctrl+G from there returns to the
        // field, with no new generation.
        QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(m_window->CB_Zoom()->hasFocus());
        QTest::keyClick(m_window->CB_Zoom(), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(field()->hasFocus());
        QCOMPARE(m_report.generations, 1);
    }

    void menu()
    {
        const QList<QAction *> actions = m_window->PopupMenu1()->actions();
        QStringList items;
        // Each action becomes "objectName|text|shortcut", with "-" as the text of a separator.
        for (const QAction *a : actions)
            items << a->objectName() + u'|' + (a->isSeparator() ? QStringLiteral("-") : a->text()) + u'|'
                    + a->shortcut().toString();
        QCOMPARE(
            items,
            (QStringList{QStringLiteral("Imprime1|Imprime|Ctrl+P"), QStringLiteral("N1|-|"),
                         QStringLiteral("Irparapgina1|Ir para página ...|Ctrl+G"), QStringLiteral("Zoom1|Zoom|Ctrl+Z"),
                         QStringLiteral("N3|-|"), QStringLiteral("Sair1|Sair|Esc")}));
        QStringList zoom;
        for (int i = 0; i < m_window->CB_Zoom()->count(); ++i)
            zoom << m_window->CB_Zoom()->itemText(i);
        QCOMPARE(zoom,
                 (QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                              QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                              QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                              QStringLiteral("150%")}));
        QVERIFY(!m_window->CB_Zoom()->isEditable());
    }

    // A right click shows the window's menu over the report's page as over the tool bar
    // and the status line.
    void contextMenu_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the page") << "page";
        QTest::newRow("the tool bar") << "toolbar";
        QTest::newRow("the status line") << "status";
    }
    // On the page, the click goes to the viewport's centre, where a page item must be. Elsewhere
    // it goes 5 pixels from the right edge, half way down. The click is sent to the window handle
    // at the point mapped into window coordinates, so the window delivers it as it would a real
    // click.
    void contextMenu()
    {
        QFETCH(QString, where);
        open();
        QGraphicsView *view = viewer()->previewWidget()->findChild<QGraphicsView *>();
        QVERIFY(view);
        QWidget *target = nullptr;
        QPoint at;
        if (where == QStringLiteral("page")) {
            target = view->viewport();
            at = target->rect().center();
            QVERIFY(view->itemAt(at));
        } else {
            target = m_window->findChild<QWidget *>(where == QStringLiteral("toolbar") ? QStringLiteral("ToolBar1")
                                                                                       : QStringLiteral("Panel1"));
            at = QPoint(target->width() - 5, target->height() / 2);
        }
        QVERIFY(target);
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, Qt::NoModifier, target->mapTo(m_window.get(), at));
        QTRY_VERIFY(m_window->PopupMenu1()->isVisible());
        m_window->PopupMenu1()->close();
    }

    // The scripted print dialog prints to a PDF file, and pdftotext reads it back. pdftotext ends
    // each page with a form feed, so three form feeds mean three printed pages. Printing through
    // Ctrl+P leaves the status on page 1.
    void printsThroughThePrintDialog()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        open();
        m_dialogs.expectPrint(pdf);
        QTest::keyClick(field(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_dialogs.verify(), QString());
        QCOMPARE(m_dialogs.shownTexts(), QStringList{QStringLiteral("print dialog: Report")});
        const BuildMachineTool text = BuildMachineTool::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(text.exitCode, 0);
        const QString printed = QString::fromUtf8(text.out);
#if !defined(Q_OS_WIN)
        // Windows' off-screen platform, which these window tests run on, has no fonts: the
        // pages are there, their text is not (reports' text is read on Windows' platform).
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(printed.contains(QStringLiteral("Página %1").arg(n)), qPrintable(printed));
#endif
        QCOMPARE(printed.count(u'\f'), 3);
        QCOMPARE(m_window->L_Status()->text(), QStringLiteral("Página 1 de 3"));

        // The print button is checked with an empty print path, and the count of 2 shows it
        // generated the report a second time.
        m_dialogs.expectPrint(QString());
        QTest::mouseClick(button("B_Imprime"), Qt::LeftButton);
        QCOMPARE(m_report.generations, 2);
    }

    // A failing generation shows its message in the error box. The window is not marked executed
    // and has no pages and an empty status line.
    void generationErrorReachesTheErrorBox()
    {
        m_report.fail = true;
        m_dialogs.expectError(QStringLiteral("the report has no pages today"));
        show();
        QVERIFY(!m_window->executed());
        QCOMPARE(viewer()->pageCount(), 0);
        QCOMPARE(m_window->L_Status()->text(), QString());
    }

    void executeShowsModallyUntilEsc()
    {
        // The driver handles the modal window titled "Visualização": it checks that the window is
        // maximised and closes it with Escape, so Execute returns having generated once.
        ModalDriver driver;
        bool maximised = false;
        driver.expect(QStringLiteral("Visualização"), [&](QWidget *dialog) {
            QTRY_VERIFY(field()->hasFocus());
            maximised = dialog->isMaximized();
            QTest::keyClick(field(), Qt::Key_Escape);
        });
        QCOMPARE(driver.run([&] { m_window->Execute(m_report); }), QString());
        QVERIFY(maximised);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_report.generations, 1);
    }

    void closeButtonEndsTheShowingAndANewShowingGeneratesAgain()
    {
        // Each of the two Execute calls gets its own expectation closed by B_Sair. Two generations
        // show that a new showing generates the report again.
        ModalDriver driver;
        for (int i = 0; i < 2; ++i) {
            driver.expect(QStringLiteral("Visualização"), [&](QWidget *) {
                QTRY_VERIFY(m_window->executed());
                QTest::mouseClick(button("B_Sair"), Qt::LeftButton);
            });
        }
        QCOMPARE(driver.run([&] {
            m_window->Execute(m_report);
            m_window->Execute(m_report);
        }),
                 QString());
        QCOMPARE(m_report.generations, 2);
    }
};

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
