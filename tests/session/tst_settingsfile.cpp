// The installation's settings file is read only when it is a regular file of a sane size:
// anything else is refused at once, naming the file, and never taken for a file that
// others can read.
#include "session/Errors.h"
#include "session/InstallationSettings.h"
#include "support/FileBytes.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using agregar::FileError;
using agregar::InstallationSettings;
using agregar::test::SpecialFiles;

namespace {

using MakePath = std::function<QString(const QString &folder)>;
using Reading = std::function<void()>;

// Runs the reading and returns the message of the FileError it throws, or an empty string when it
// finishes without throwing. Any other exception type is not caught here and ends the test.
QString refusal(const Reading &reading)
{
    try {
        reading();
    } catch (const FileError &error) {
        return error.message();
    }
    return {};
}

} // namespace

// Declaring both std::function aliases as metatypes lets QTest::addColumn and QFETCH carry them as
// data columns.
Q_DECLARE_METATYPE(MakePath)
Q_DECLARE_METATYPE(Reading)

class TestSettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds the value AGREGAR_SETTINGS had before any test ran. cleanup writes it back after each
    // test, so the path one row sets is not left for the next test.
    QByteArray m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_settings = qgetenv("AGREGAR_SETTINGS");
    }
    void cleanup() { qputenv("AGREGAR_SETTINGS", m_settings); }

    void refusedAtOnce_data()
    {
        QTest::addColumn<MakePath>("make");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<Reading>("reading");
        // Each row pairs one kind of bad file with one of these three operations. That gives
        // twelve rows: four kinds of file for each of the three operations.
        const QList<std::pair<const char *, Reading>> readings{
            {"role password", [] { InstallationSettings::rolePassword(); }},
            {"code page", [] { InstallationSettings::codePage(); }},
            {"setting the role password", [] { InstallationSettings::setRolePassword(QStringLiteral("ROLE1")); }},
        };
        for (const auto &[what, reading] : readings) {
            QTest::addRow("a pipe, %s", what) << MakePath(&SpecialFiles::makePipe) << SpecialFiles::pipeIs() << reading;
            QTest::addRow("an endless device, %s", what)
                << MakePath([](const QString &) { return SpecialFiles::endlessDevice(); })
                << "não é um arquivo comum (é um dispositivo)" << reading;
            // This row counts on refusedAtOnce having already created "pasta.conf" as a folder
            // before make runs.
            QTest::addRow("a folder, %s", what)
                << MakePath([](const QString &folder) { return QDir(folder).filePath(QStringLiteral("pasta.conf")); })
                << "é uma pasta" << reading;
            QTest::addRow("too large, %s", what) << MakePath([](const QString &folder) {
                const QString path = QDir(folder).filePath(QStringLiteral("grande.conf"));
                // The comment is "; " (2 bytes), 1,048,576 x's and a newline (1 byte), which makes
                // 1,048,579 bytes. The settings lines add 7 + 15 = 22, for a total of 1,048,601,
                // which is 25 bytes over the limit.
                const QByteArray comment = "; " + QByteArray(1024 * 1024, 'x') + '\n';
                // A failed write gives an empty path, which the QVERIFY in refusedAtOnce catches.
                return agregar::test::writeFile(path, "[role]\npassword=ROLE1\n" + comment) ? path : QString();
            }) << "tem 1.048.601 bytes; o limite é 1.048.576 bytes"
                                                 << reading;
        }
    }
    void refusedAtOnce()
    {
        QFETCH(MakePath, make);
        QFETCH(QString, problem);
        QFETCH(Reading, reading);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder is made for every row, so the folder row finds it in place.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pasta.conf")));
        const QString path = make(dir.path());
        QVERIFY(!path.isEmpty());
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(path));
        // Any warning logged during the read fails the test. The refusal must therefore reach the
        // caller as the exception alone.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(refusal(reading),
                 QStringLiteral("O arquivo de configurações \"%1\" %2.").arg(QDir::toNativeSeparators(path), problem));
    }

    // No file yet holds no setting.
    void noFileHoldsNothing()
    {
        // The name points at a file that does not exist in the test's folder. Both reads must
        // return a null string rather than throw.
        qputenv("AGREGAR_SETTINGS", QFile::encodeName(m_dir.filePath(QStringLiteral("nenhum.conf"))));
        QCOMPARE(InstallationSettings::rolePassword(), QString());
        QCOMPARE(InstallationSettings::codePage(), QString());
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
