// The dialog seam: the scripted side that tests answer with, and the message boxes the
// windows really show.
#include "host/MessageBoxDialogs.h"
#include "session/ScriptedDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace agregar;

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
        QTest::newRow("as expected") << true << "Aviso" << true << "";
        QTest::newRow("any text") << true << "" << true << "";
        QTest::newRow("other text") << true << "Outro" << true << "expected warning box \"Outro\", got warning box \"Aviso\"";
        QTest::newRow("other kind") << false << "Aviso" << true << "expected information box \"Aviso\", got warning box \"Aviso\"";
        QTest::newRow("never shown") << true << "Aviso" << false << "expected warning box never shown: \"Aviso\"";
    }
    void scriptReportsWhatWentWrong()
    {
        QFETCH(bool, expectWarning);
        QFETCH(QString, expectedText);
        QFETCH(bool, showBox);
        QFETCH(QString, problem);
        ScriptedDialogs script;
        if (expectWarning)
            script.expectWarning(expectedText);
        else
            script.expectInformation(expectedText);
        ScopedDialogBackend scope(&script);
        if (showBox)
            Dialogs::warning(QStringLiteral("Aviso"));
        QCOMPARE(script.verify(), problem);
    }

    void unexpectedBoxIsAFailureAndAnswersNo()
    {
        ScriptedDialogs script;
        ScopedDialogBackend scope(&script);
        QVERIFY(!Dialogs::confirm(QStringLiteral("Continuar?")));
        QCOMPARE(script.verify(), QStringLiteral("unexpected confirmation box: \"Continuar?\""));
        QCOMPARE(script.shown().first().buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    }

    void scriptAnswersFolderDialogs()
    {
        ScriptedDialogs script;
        script.expectDirectory(QStringLiteral("/tmp/saida")).expectDirectory(QString());
        ScopedDialogBackend scope(&script);
        QCOMPARE(Dialogs::existingDirectory(QStringLiteral("Salvar em"), QStringLiteral("/")), QStringLiteral("/tmp/saida"));
        QCOMPARE(Dialogs::existingDirectory(QStringLiteral("Salvar em"), QStringLiteral("/")), QString());
        QCOMPARE(script.verify(), QString());
    }

    void noBackendIsAnError()
    {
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
        QTest::newRow("confirmation, Yes") << int(MessageKind::Confirmation) << QMessageBox::Question << "&Yes" << int(MessageButton::Yes);
        QTest::newRow("confirmation, No") << int(MessageKind::Confirmation) << QMessageBox::Question << "&No" << int(MessageButton::No);
        QTest::newRow("warning") << int(MessageKind::Warning) << QMessageBox::Warning << "OK" << int(MessageButton::Ok);
        QTest::newRow("information") << int(MessageKind::Information) << QMessageBox::Information << "OK" << int(MessageButton::Ok);
        QTest::newRow("plain") << int(MessageKind::Plain) << QMessageBox::NoIcon << "OK" << int(MessageButton::Ok);
    }
    void messageBoxShowsTheRequestAndReturnsTheClick()
    {
        QFETCH(int, kind);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, click);
        QFETCH(int, answer);
        const auto messageKind = static_cast<MessageKind>(kind);
        const QList<MessageButton> buttons = messageKind == MessageKind::Confirmation
            ? QList<MessageButton>{MessageButton::Yes, MessageButton::No}
            : QList<MessageButton>{MessageButton::Ok};
        const QString text = QStringLiteral("Existem produtos sem o \"Código do AGREGAR\" informado!\r\rDeseja configurar?");

        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::Critical;
        int seenButtons = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = int(box->buttons().size());
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == click)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        MessageBoxDialogs dialogs;
        QCOMPARE(int(dialogs.message({messageKind, text, buttons})), answer);
        QCOMPARE(seenText, text);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, int(buttons.size()));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
