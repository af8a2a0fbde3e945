#include "KilledRun.h"
#include "export/ExportFolder.h"
#include "session/Errors.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace agregar;
using agregar::test::contents;
using agregar::test::killRunAfter;
using agregar::test::newContents;
using agregar::test::writeFile;

namespace {

// The killed run writes three files and has no records for a fourth.
const QStringList kWritten{"EMPRESAS.TXT", "PRODFRIG.TXT", "NOTASENT.TXT"};
const QString kLeftOut = QStringLiteral("NOTASSAI.TXT");
const QByteArray kEarlier("from an earlier run\r\n");

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The four files as an earlier run left them.
bool writeEarlierSet(const QString &folder)
{
    for (const QString &name : kWritten + QStringList{kLeftOut}) {
        if (!writeFile(folder + u'/' + name, kEarlier))
            return false;
    }
    return true;
}

// Which of the four files hold the killed run's set: "new" for each of its files, "old"
// for one an earlier run left; "gone" for a name no longer there.
QStringList whoseFiles(const QString &folder)
{
    QStringList held;
    for (const QString &name : kWritten + QStringList{kLeftOut}) {
        const QString path = folder + u'/' + name;
        if (!QFile::exists(path))
            held.append(QStringLiteral("gone"));
        else if (contents(path) == newContents(name))
            held.append(QStringLiteral("new"));
        else if (contents(path) == kEarlier)
            held.append(QStringLiteral("old"));
        else
            held.append(QString::fromLatin1(contents(path).toPercentEncoding()));
    }
    return held;
}

// Makes a whole journal into one that a kill cut short while it was written.
using CutShort = std::function<QByteArray(const QByteArray &whole)>;

} // namespace

Q_DECLARE_METATYPE(CutShort)

class TestRenameJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A run killed between any two steps of its commit leaves a folder that the next
    // opening makes the killed run's whole set: what it moved stays, what it had still
    // to move moves in, the earlier file it had no records for goes. Done twice over (the
    // last row: every step done, the journal still there), it changes nothing.
    void killedRunCompletedByTheNext_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("afterKill");
        QTest::addColumn<QStringList>("removedNow");
        QTest::newRow("journal on disk, nothing moved")
            << 0 << QStringList{"old", "old", "old", "old"} << QStringList{kLeftOut};
        QTest::newRow("one moved in") << 1 << QStringList{"new", "old", "old", "old"} << QStringList{kLeftOut};
        QTest::newRow("two moved in") << 2 << QStringList{"new", "new", "old", "old"} << QStringList{kLeftOut};
        QTest::newRow("all moved in") << 3 << QStringList{"new", "new", "new", "old"} << QStringList{kLeftOut};
        QTest::newRow("all steps done") << 4 << QStringList{"new", "new", "new", "gone"} << QStringList{};
    }
    void killedRunCompletedByTheNext()
    {
        QFETCH(int, steps);
        QFETCH(QStringList, afterKill);
        QFETCH(QStringList, removedNow);
        QTemporaryDir dir;
        QVERIFY(writeEarlierSet(dir.path()));
        const QString problem = killRunAfter(dir.path(), steps, kWritten + QStringList{u'-' + kLeftOut});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(whoseFiles(dir.path()), afterKill);
        QVERIFY(entries(dir.path()).contains(QStringLiteral(".agregar.journal")));

        {
            ExportFolder next(dir.path());
            QVERIFY(next.completedRun());
            QCOMPARE(next.completedRun()->movedIn, kWritten);
            QCOMPARE(next.completedRun()->removed, removedNow);
            QCOMPARE(entries(dir.path()), sorted(kWritten + QStringList{".agregar.lock"}));
        }
        QCOMPARE(whoseFiles(dir.path()), (QStringList{"new", "new", "new", "gone"}));
        ExportFolder later(dir.path());
        QVERIFY(!later.completedRun());
    }

    // A journal cut short was being written when the run was killed: nothing had moved
    // yet. It goes with the run's temporary files, and the folder is as it was.
    void journalCutShortIsDiscarded_data()
    {
        QTest::addColumn<CutShort>("cut");
        QTest::newRow("empty") << CutShort([](const QByteArray &) { return QByteArray(); });
        QTest::newRow("half its header") << CutShort([](const QByteArray &whole) { return whole.first(10); });
        QTest::newRow("without its last line")
            << CutShort([](const QByteArray &whole) { return whole.first(whole.lastIndexOf("\nend ") + 1); });
        QTest::newRow("its digest half written")
            << CutShort([](const QByteArray &whole) { return whole.first(whole.size() - 20); });
        QTest::newRow("without its last line end")
            << CutShort([](const QByteArray &whole) { return whole.chopped(1); });
        QTest::newRow("a byte not as written") << CutShort(
            [](const QByteArray &whole) { return QByteArray(whole).replace("PRODFRIG.TXT", "PRODFRIG.TXX"); });
    }
    void journalCutShortIsDiscarded()
    {
        QFETCH(CutShort, cut);
        QTemporaryDir dir;
        QVERIFY(writeEarlierSet(dir.path()));
        const QString problem = killRunAfter(dir.path(), 0, kWritten + QStringList{u'-' + kLeftOut});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString journal = dir.filePath(QStringLiteral(".agregar.journal"));
        QVERIFY(writeFile(journal, cut(contents(journal))));
        QCOMPARE(QDir(dir.path()).entryList({".agregar-*.tmp"}, QDir::Files | QDir::Hidden).size(), 3);

        {
            ExportFolder next(dir.path());
            QVERIFY(!next.completedRun());
        }
        QCOMPARE(entries(dir.path()), sorted(kWritten + QStringList{kLeftOut}));
        QCOMPARE(whoseFiles(dir.path()), (QStringList{"old", "old", "old", "old"}));
    }

    // A move that fails in the middle of the commit (here the second final name turned
    // into a folder after the first move) leaves the journal and the files not moved yet
    // for the next opening, which completes the set once the name is free again, and
    // until then refuses, naming the journal.
    void failedMoveLeftForTheNext()
    {
        QTemporaryDir dir;
        QVERIFY(writeEarlierSet(dir.path()));
        const QString blocked = dir.filePath(kWritten[1]);
        QString failure;
        {
            ExportFolder folder(dir.path());
            for (const QString &name : kWritten)
                QCOMPARE(folder.create(name).write(newContents(name)), newContents(name).size());
            folder.leaveOut(kLeftOut);
            folder.setStepHook([&](int steps) {
                if (steps == 1)
                    QVERIFY(QFile::remove(blocked) && QDir(dir.path()).mkdir(kWritten[1]));
            });
            try {
                folder.commit();
            } catch (const FileError &error) {
                failure = error.message();
            }
        }
        const QString path = QDir::toNativeSeparators(blocked);
        QVERIFY2(failure.startsWith(path + QStringLiteral(": ")), qPrintable(failure));
        QVERIFY2(failure.endsWith(QStringLiteral(" (já trocados por esta exportação: EMPRESAS.TXT); a próxima "
                                                 "exportação nesta pasta completa a troca dos arquivos.")),
                 qPrintable(failure));
        QCOMPARE(QDir(dir.path()).entryList({".agregar-*.tmp"}, QDir::Files | QDir::Hidden).size(), 2);

        QString refusal;
        try {
            ExportFolder next(dir.path());
        } catch (const FileError &error) {
            refusal = error.message();
        }
        QVERIFY2(refusal.startsWith(path + QStringLiteral(": ")), qPrintable(refusal));
        QVERIFY2(refusal.endsWith(QStringLiteral(": a exportação anterior nesta pasta parou no meio da troca dos "
                                                 "arquivos, e esta não a pôde completar; o registro da troca fica em "
                                                 "%1.")
                                      .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral(".agregar.journal"))))),
                 qPrintable(refusal));

        QVERIFY(QDir(dir.path()).rmdir(kWritten[1]));
        {
            ExportFolder next(dir.path());
            QVERIFY(next.completedRun());
            QCOMPARE(next.completedRun()->movedIn, kWritten);
        }
        QCOMPARE(whoseFiles(dir.path()), (QStringList{"new", "new", "new", "gone"}));
        QCOMPARE(entries(dir.path()), sorted(kWritten));
    }

    // A commit leaves no journal behind, and one that fails before its first move none
    // either: the next opening has nothing to complete.
    void commitLeavesNoJournal()
    {
        QTemporaryDir dir;
        QVERIFY(writeEarlierSet(dir.path()));
        {
            ExportFolder folder(dir.path());
            for (const QString &name : kWritten)
                QCOMPARE(folder.create(name).write(newContents(name)), newContents(name).size());
            folder.leaveOut(kLeftOut);
            QStringList seen;
            folder.setStepHook([&](int) { seen = entries(dir.path()); });
            QCOMPARE(folder.commit(), QStringList{dir.path() + QDir::separator() + kLeftOut});
            QVERIFY2(seen.contains(QStringLiteral(".agregar.journal")), qPrintable(seen.join(u' ')));
        }
        QCOMPARE(entries(dir.path()), sorted(kWritten));
        ExportFolder next(dir.path());
        QVERIFY(!next.completedRun());
    }
};

QTEST_GUILESS_MAIN(TestRenameJournal)
#include "tst_renamejournal.moc"
