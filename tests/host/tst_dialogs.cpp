// The dialog seam: the scripted side that tests answer with, and the message boxes the
// windows really show.
#include "session/Errors.h"
#include "session/widgets/HandlerGuard.h"
#include "session/widgets/MessageBoxDialogs.h"
#include "support/ModalDriver.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace agregar;
using agregar::test::ModalDriver;

// Each slot is one test; a slot ending in _data fills a table whose rows each run the slot of the
// same name once, its columns read back with QFETCH in the order they were added.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptReportsWhatWentWrong_data()
    {
        QTest::addColumn<bool>("expectWarning"); // else an information box is queued
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("showBox");
        QTest::addColumn<QString>("problem"); // empty: verify() passes
        // The warning "Aviso" was queued and is shown, so verify() has nothing to report.
        QTest::newRow("as expected") << true << "Aviso" << true << "";
        // An empty expected text still passes against the shown "Aviso": the script then accepts a
        // warning with any text.
        QTest::newRow("any text") << true << "" << true << "";
        QTest::newRow("other text") << true << "Outro" << true
                                    << "expected warning box \"Outro\", got warning box \"Aviso\"";
        QTest::newRow("other kind") << false << "Aviso" << true
                                    << "expected information box \"Aviso\", got warning box \"Aviso\"";
        // No box is shown, so the queued warning is left unmet and verify() names it.
        QTest::newRow("never shown") << true << "Aviso" << false << "expected warning box never shown: \"Aviso\"";
    }
    void scriptReportsWhatWentWrong()
    {
        QFETCH(bool, expectWarning);
        QFETCH(QString, expectedText);
        QFETCH(bool, showBox);
        QFETCH(QString, problem);
        // The expectation is queued before the scope installs the script, so the one Dialogs call
        // below is answered from it.
        ScriptedDialogs script;
        if (expectWarning)
            script.expectWarning(expectedText);
        else
            script.expectInformation(expectedText);
        ScopedDialogBackend scope(&script);
        if (showBox)
            Dialogs::warning(QStringLiteral("Aviso"));
        // verify() gives an empty string when every shown box matched its expectation, else the
        // text of the first mismatch as the rows spell it.
        QCOMPARE(script.verify(), problem);
    }

    void unexpectedBoxIsAFailureAndAnswersNo()
    {
        ScriptedDialogs script;
        ScopedDialogBackend scope(&script);
        // Nothing was queued, so the confirmation is answered No, which confirm() turns into
        // false.
        QVERIFY(!Dialogs::confirm(QStringLiteral("Continuar?")));
        QCOMPARE(script.verify(), QStringLiteral("unexpected confirmation box: \"Continuar?\""));
        // shown() keeps each box asked for, with its buttons: a confirmation offers Yes, then No.
        QCOMPARE(script.shown().first().buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    }

    void scriptAnswersFolderDialogs()
    {
        ScriptedDialogs script;
        // expectDirectory returns the script itself, so answers chain and are used in order; the
        // second gives a null string, which existingDirectory returns unchanged.
        script.expectDirectory(QStringLiteral("/tmp/saida")).expectDirectory(QString());
        ScopedDialogBackend scope(&script);
        QCOMPARE(Dialogs::existingDirectory(QStringLiteral("Salvar em"), QStringLiteral("/")),
                 QStringLiteral("/tmp/saida"));
        QCOMPARE(Dialogs::existingDirectory(QStringLiteral("Salvar em"), QStringLiteral("/")), QString());
        QCOMPARE(script.verify(), QString());
    }

    void noBackendIsAnError()
    {
        // With no backend installed, a Dialogs call throws instead of showing anything.
        ScopedDialogBackend scope(nullptr);
        QVERIFY_THROWS_EXCEPTION(std::exception, Dialogs::warning(QStringLiteral("x")));
    }

    // The real box: its kind, text and buttons, answered by a click on a button.
    void messageBoxShowsTheRequestAndReturnsTheClick_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("confirmation, Yes")
            << int(MessageKind::Confirmation) << QMessageBox::Question << "&Yes" << int(MessageButton::Yes);
        QTest::newRow("confirmation, No")
            << int(MessageKind::Confirmation) << QMessageBox::Question << "&No" << int(MessageButton::No);
        QTest::newRow("warning") << int(MessageKind::Warning) << QMessageBox::Warning << "OK" << int(MessageButton::Ok);
        QTest::newRow("information") << int(MessageKind::Information) << QMessageBox::Information << "OK"
                                     << int(MessageButton::Ok);
        QTest::newRow("plain") << int(MessageKind::Plain) << QMessageBox::NoIcon << "OK" << int(MessageButton::Ok);
    }
    void messageBoxShowsTheRequestAndReturnsTheClick()
    {
        QFETCH(int, kind);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, click);
        QFETCH(int, answer);
        const auto messageKind = static_cast<MessageKind>(kind);
        // Only a confirmation gets Yes and No; every other kind gets a single Ok, and the box must
        // show exactly as many buttons.
        const QList<MessageButton> buttons = messageKind == MessageKind::Confirmation
            ? QList<MessageButton>{MessageButton::Yes, MessageButton::No}
            : QList<MessageButton>{MessageButton::Ok};
        // The text keeps its quotes, accent and bare carriage returns, and the box must show it
        // unchanged.
        const QString text =
            QStringLiteral("Existem produtos sem o \"Código do AGREGAR\" informado!\r\rDeseja configurar?");

        QString seenText;
        // Critical and -1 are what no row expects, so if the drive never runs, the icon and answer
        // checks fail.
        QMessageBox::Icon seenIcon = QMessageBox::Critical;
        int seenButtons = 0;
        MessageBoxDialogs dialogs;
        int returned = -1;
        ModalDriver driver;
        driver.expect(QString(), [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = int(box->buttons().size());
            // The click text is compared with each button's own text, mnemonic ampersand included,
            // so "&Yes" matches the Yes button.
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == click)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        // run() performs the call while the queued drive handles the modal box; an empty result
        // means every drive ran and nothing was left open.
        QCOMPARE(driver.run([&] { returned = int(dialogs.message({messageKind, text, buttons})); }), QString());
        QCOMPARE(returned, answer);
        QCOMPARE(seenText, text);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, int(buttons.size()));
    }

    // The folder dialog takes the name of a folder that is not there yet, typed in its
    // name field: Yes creates it (with any folder above it) and chooses it; No creates
    // nothing and leaves the dialog open.
    void folderDialogCreatesTheTypedFolder_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void folderDialogCreatesTheTypedFolder()
    {
        QFETCH(bool, yes);
        QTemporaryDir start;
        // Two levels with accented letters: Yes must create both folders, with the name intact.
        const QString typed = QStringLiteral("Exportação/Dezembro");
        const QString created = start.filePath(typed);
        MessageBoxDialogs dialogs;
        QString question;
        QString returned = QStringLiteral("not returned");
        ModalDriver driver;
        driver.expect(QStringLiteral("Salvar em"), [&](QWidget *modal) {
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // The typing is posted to the dialog's own event loop, so it happens after the drive
            // has returned, once the dialog is running its loop.
            QTimer::singleShot(0, name, [name, typed] {
                name->setFocus();
                name->insert(typed); // key clicks carry no accented letters
                QTest::keyClick(name, Qt::Key_Return);
            });
        });
        // The question box comes up with the same caption as the folder dialog, so it is matched
        // as the second drive.
        driver.expect(QStringLiteral("Salvar em"), [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            question = box->text();
            QAbstractButton *answer = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
            // A box without the wanted button is closed rather than left waiting; the check of the
            // question text then fails.
            if (!answer)
                return ModalDriver::close(box);
            QTest::mouseClick(answer, Qt::LeftButton);
        });
        // After No the folder dialog stays open, so a third drive closes it and existingDirectory
        // returns a null string.
        if (!yes)
            driver.expect(QStringLiteral("Salvar em"), [](QWidget *modal) { ModalDriver::close(modal); });
        QCOMPARE(driver.run([&] { returned = dialogs.existingDirectory(QStringLiteral("Salvar em"), start.path()); }),
                 QString());
        // The path in the question uses the platform's native separators.
        QCOMPARE(question,
                 QStringLiteral("A pasta \"%1\" não existe.\nDeseja criá-la?").arg(QDir::toNativeSeparators(created)));
        QCOMPARE(QFileInfo(created).isDir(), yes);
        QCOMPARE(returned, yes ? created : QString());
    }

    // The box opens over the window whose handler asked, else over the active window.
    void boxOpensOverTheWindowThatAsked()
    {
        QMainWindow asking;
        asking.setWindowTitle(QStringLiteral("asking"));
        QWidget *child = new QWidget(&asking);
        asking.show();
        MessageBoxDialogs dialogs;
        QWidget *parentSeen = nullptr;
        ModalDriver driver;
        driver.expect(QString(), [&](QWidget *modal) {
            parentSeen = modal->parentWidget();
            ModalDriver::close(modal);
        });
        // The parent is set to the child widget, yet the box is expected over its top-level
        // window, "asking", not over the child.
        const ScopedDialogParent parent(child);
        const ScopedDialogBackend scope(&dialogs);
        QCOMPARE(driver.run([] { Dialogs::warning(QStringLiteral("Aviso")); }), QString());
        QCOMPARE(parentSeen, &asking);
    }

    // A handler's error becomes the error box over its window, through the seam; nothing
    // reaches Qt's event loop, and the next handler runs as usual.
    void handlerErrorsBecomeTheErrorBox_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failing handler") << true;
        QTest::newRow("handler that succeeds") << false;
    }
    void handlerErrorsBecomeTheErrorBox()
    {
        QFETCH(bool, fails);
        // The handler counts its runs and either throws a database error or asks for an
        // information box.
        struct Window : QWidget
        {
            bool fails = false;
            int runs = 0;
            void btnClick()
            {
                ++runs;
                if (fails)
                    throw DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
                Dialogs::information(QStringLiteral("feito"));
            }
        } window;
        window.fails = fails;
        auto *button = new QPushButton(QStringLiteral("Exportar"), &window);
        // guard() wraps the member handler, so an exception it throws becomes the error box
        // instead of leaving the slot.
        connect(button, &QPushButton::clicked, &window, guard(&window, &Window::btnClick));
        window.show();

        ScriptedDialogs script;
        // The error box must carry the exception's message as its text.
        if (fails)
            script.expectError(QStringLiteral("ORA-00942: table or view does not exist"));
        else
            script.expectInformation(QStringLiteral("feito"));
        const ScopedDialogBackend scope(&script);
        // The click runs the handler at once, within this call, so its box is already recorded
        // when the checks below run.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.runs, 1);
        QCOMPARE(script.verify(), QString());
        // The box is recorded with the handler's own window as its parent.
        QCOMPARE(script.shown().first().parent, &window);
        QVERIFY(!Dialogs::parentWindow()); // the handler's parent ends with it
    }

    // The driver fails fast: a missing dialog, another caption or an unexpected one is
    // reported and closed, never waited on.
    void modalDriverReportsInsteadOfHanging_data()
    {
        QTest::addColumn<QString>("expectedCaption"); // null: nothing expected
        QTest::addColumn<bool>("showBox");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << "Confirmação" << false << "expected dialog \"Confirmação\" never appeared";
        QTest::newRow("other caption") << "Confirmação" << true << "expected dialog \"Confirmação\", got \"Aviso\"";
        QTest::newRow("unexpected") << QString() << true << "unexpected dialog \"Aviso\"";
    }
    void modalDriverReportsInsteadOfHanging()
    {
        QFETCH(QString, expectedCaption);
        QFETCH(bool, showBox);
        QFETCH(QString, problem);
        ModalDriver driver;
        bool driven = false;
        // With a null caption no drive is queued, so any dialog that appears is unexpected.
        if (!expectedCaption.isNull())
            driver.expect(expectedCaption, [&](QWidget *) { driven = true; });
        const QString result = driver.run(
            [&] {
                if (!showBox)
                    return;
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), QStringLiteral("texto"),
                                QMessageBox::Ok);
                box.exec();
            },
            2000);
        QCOMPARE(result, problem);
        // No row's drive may run: in one there is no dialog, in another the caption differs, and
        // in the last nothing is queued.
        QVERIFY(!driven);
    }

    // A drive that leaves its dialog open is closed when the time is up.
    void modalDriverClosesADialogLeftOpen()
    {
        ModalDriver driver;
        // The drive leaves the box open, so when the 300 ms run out the driver closes it and
        // reports it.
        driver.expect(QStringLiteral("Aviso"), [](QWidget *) {});
        const QString result = driver.run(
            [] {
                QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), QStringLiteral("texto"),
                                QMessageBox::Ok);
                box.exec();
            },
            300);
        QCOMPARE(result, QStringLiteral("dialog \"Aviso\" still open after its drive"));
    }
};

// QTEST_MAIN builds a QApplication, which the widget and message-box tests need.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
