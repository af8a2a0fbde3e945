// The one owner of the library-wide state: what it creates, and that after release
// nothing is left.
#include "support/ScriptedDialogs.h"
#include "support/StandinFixture.h"

#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QTest>

using namespace agregar;

namespace {
// Stands for a library-wide window (the search dialogs hold their place this way).
QObject *F_Window = nullptr;
QObject *F_SecondWindow = nullptr;
} // namespace

class TestLibraryState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void releaseLeavesNothing()
    {
        QStringList freed;
        {
            LibraryScope library(std::make_unique<ScriptedDialogs>(), {QStringLiteral("IBM850")});
            QVERIFY(LibraryState::exists());
            QVERIFY(Global_Library);
            QVERIFY(Dialogs::backend());
            QCOMPARE(CodePage::installation().name(), QStringLiteral("IBM850"));
            QCOMPARE(FormatSettings::library().shortDateFormat(), QStringLiteral("dd/MM/yyyy"));

            auto *first = new QObject;
            auto *second = new QObject;
            connect(first, &QObject::destroyed, [&] {
                freed << QStringLiteral("first");
                // The reference is null before its object goes.
                QVERIFY(!F_Window);
                QVERIFY(Global_Library);
            });
            connect(second, &QObject::destroyed, [&] { freed << QStringLiteral("second"); });
            LibraryState::hold(F_Window, first);
            LibraryState::hold(F_SecondWindow, second);
            QCOMPARE(F_Window, first);

            test::StandinFixture db; // connects the owner's data module
            db.connect();
            QVERIFY(Global_Library->connected());
            FormatSettings::library().setDecimalSeparator(u'#');
        }
        QCOMPARE(freed, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(!LibraryState::exists());
        QVERIFY(!Global_Library);
        QVERIFY(!F_Window);
        QVERIFY(!F_SecondWindow);
        QVERIFY(!Dialogs::backend());
        QVERIFY(!Dialogs::parentWindow());
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        QVERIFY(FormatSettings::library().decimalSeparator() != u'#');
        QCOMPARE(CodePage::installation().name(), QStringLiteral("windows-1252"));
    }

    // A backend a test installs for its scope stays in front of the owner's.
    void testBackendStaysInFront()
    {
        ScriptedDialogs script;
        const ScopedDialogBackend scope(&script);
        {
            const LibraryScope library(std::make_unique<ScriptedDialogs>());
            QCOMPARE(Dialogs::backend(), &script);
        }
        QCOMPARE(Dialogs::backend(), &script);
    }

    void createTwiceIsRefused()
    {
        const LibraryScope library;
        QVERIFY_THROWS_EXCEPTION(Error, LibraryState::create());
    }
};

QTEST_GUILESS_MAIN(TestLibraryState)
#include "tst_librarystate.moc"
