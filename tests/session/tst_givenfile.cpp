// The files a program is given to read: only a regular file of at most the limit, and
// every other path refused at once with a message naming the file and what it is.
#include "session/Errors.h"
#include "session/GivenFile.h"
#include "support/FileBytes.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using agregar::FileError;
using agregar::GivenFile;
using agregar::test::SpecialFiles;

namespace {

// Makes what a row reads in the test's folder; its path.
using MakePath = std::function<QString(const QString &folder)>;

QString withBytes(const QString &folder, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(QStringLiteral("bloco.conn"));
    return agregar::test::writeFile(path, bytes) ? path : QString();
}

// The message of the refusal; empty when there was none.
QString refusal(const std::function<void()> &reading)
{
    try {
        reading();
    } catch (const FileError &error) {
        return error.message();
    }
    return {};
}

QString refused(const QString &path, const QString &problem)
{
    return QStringLiteral("O arquivo de conexão \"%1\" %2.").arg(QDir::toNativeSeparators(path), problem);
}

} // namespace

Q_DECLARE_METATYPE(MakePath)

class TestGivenFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        QDir folder(m_dir.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
    }

    void reading_data()
    {
        QTest::addColumn<MakePath>("make");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("problem"); // empty: read whole
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray block = "SERVER NAME=sqlite:/x/host.db\r\n"; // 31 bytes
        QTest::newRow("a block") << MakePath([=](const QString &f) { return withBytes(f, block); }) << qint64(64) << ""
                                 << block;
        QTest::newRow("an empty file") << MakePath([](const QString &f) { return withBytes(f, {}); }) << qint64(64)
                                       << "" << QByteArray();
        QTest::newRow("at the limit") << MakePath([=](const QString &f) { return withBytes(f, block); }) << qint64(31)
                                      << "" << block;
        QTest::newRow("a byte over it") << MakePath([=](const QString &f) { return withBytes(f, block); }) << qint64(30)
                                        << "tem 31 bytes; o limite é 30 bytes" << QByteArray();
        QTest::newRow("over the default limit")
            << MakePath([](const QString &f) { return withBytes(f, QByteArray(GivenFile::kTextLimit + 1, 'x')); })
            << GivenFile::kTextLimit << "tem 1.048.577 bytes; o limite é 1.048.576 bytes" << QByteArray();
        QTest::newRow("nothing there") << MakePath([](const QString &f) { return QDir(f).filePath("nada.conn"); })
                                       << qint64(64) << "não existe" << QByteArray();
        QTest::newRow("a folder") << MakePath([](const QString &f) { return f; }) << qint64(64) << "é uma pasta"
                                  << QByteArray();
        QTest::newRow("a pipe") << MakePath(&SpecialFiles::makePipe) << qint64(64) << SpecialFiles::pipeIs()
                                << QByteArray();
        QTest::newRow("an endless device") << MakePath([](const QString &) { return SpecialFiles::endlessDevice(); })
                                           << qint64(64) << "não é um arquivo comum (é um dispositivo)" << QByteArray();
    }
    void reading()
    {
        QFETCH(MakePath, make);
        QFETCH(qint64, limit);
        QFETCH(QString, problem);
        QFETCH(QByteArray, bytes);
        const QString path = make(m_dir.path());
        QVERIFY(!path.isEmpty());
        const GivenFile file(QStringLiteral("de conexão"), path);
        QByteArray read;
        QCOMPARE(refusal([&] { read = file.read(limit); }), problem.isEmpty() ? QString() : refused(path, problem));
        QCOMPARE(read, bytes);
    }

    // Nothing at all is no refusal; anything else is refused as read() refuses it.
    void readingIfThere_data() { reading_data(); }
    void readingIfThere()
    {
        QFETCH(MakePath, make);
        QFETCH(qint64, limit);
        QFETCH(QString, problem);
        QFETCH(QByteArray, bytes);
        const QString path = make(m_dir.path());
        QVERIFY(!path.isEmpty());
        const GivenFile file(QStringLiteral("de conexão"), path);
        std::optional<QByteArray> read;
        const QString message = refusal([&] { read = file.readIfThere(limit); });
        if (problem == QStringLiteral("não existe")) {
            QCOMPARE(message, QString());
            QVERIFY(!read);
        } else {
            QCOMPARE(message, problem.isEmpty() ? QString() : refused(path, problem));
            QCOMPARE(read.value_or(QByteArray()), bytes);
        }
    }

    // A file read by another reader (the database engine) need only be a regular one.
    void checkingRegular_data() { reading_data(); }
    void checkingRegular()
    {
        QFETCH(MakePath, make);
        QFETCH(QString, problem);
        const QString path = make(m_dir.path());
        QVERIFY(!path.isEmpty());
        const bool ofSize = problem.startsWith(QStringLiteral("tem "));
        QCOMPARE(refusal([&] { GivenFile(QStringLiteral("de conexão"), path).checkRegular(); }),
                 problem.isEmpty() || ofSize ? QString() : refused(path, problem));
    }

#if defined(Q_OS_LINUX)
    // The size the system gives is not trusted: a file that holds more than it said
    // (one that grew, or one of /proc, which says 0) is read no further than the limit.
    void moreThanItsSizeSays()
    {
        const QString path = QStringLiteral("/proc/self/environ");
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(refusal([&] { GivenFile(QStringLiteral("de conexão"), path).read(16); }),
                 refused(path, QStringLiteral("passou do limite de 16 bytes durante a leitura")));
    }
#endif
};

QTEST_APPLESS_MAIN(TestGivenFile)
#include "tst_givenfile.moc"
