/*
 * Checks that CodePage accepts only code pages with one byte per character and refuses multi-byte
 * and unknown names with Portuguese messages. It also checks that accepted pages turn text into
 * bytes and back as expected. Encoding is checked two ways: through encode, and through the
 * encoder object, which appends to an existing buffer. The installation's page is read from a
 * settings file named by AGREGAR_SETTINGS, or else taken from the system. useSettings writes that
 * file and clears the cached choice, and cleanup clears it again after each test.
 */
#include "SystemCodePage.h"

#include "session/CodePage.h"
#include "session/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using agregar::CodePage;

namespace {

// Windows-1252's characters for the bytes 0x80 to 0xFF; the five bytes it leaves
// undefined stand for the control characters of the same number.
const QString kUpperHalf1252 =
    QStringLiteral("\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
                   "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178"
                   "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
                   "àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");

// Builds the 128 bytes 0x80 through 0xFF in order, so byte i pairs with character i of
// kUpperHalf1252.
QByteArray upperHalfBytes()
{
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += char(b);
    return bytes;
}

// Points the installation at a settings file holding text, and has the code page read
// again.
void useSettings(const QTemporaryDir &dir, const QByteArray &text)
{
    // The file lives in the test's own temporary directory and goes away with it.
    const QString path = dir.filePath(QStringLiteral("agregar.conf"));
    QFile conf(path);
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write(text);
    conf.close();
    qputenv("AGREGAR_SETTINGS", QFile::encodeName(path));
    // Clearing the installation makes the next installation() call read the new settings file
    // instead of reusing a page chosen earlier.
    CodePage::setInstallation(std::nullopt);
}

} // namespace

// The files are fixed-width: their code page must write every character as one byte.
class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Accepted names include several spellings and letter cases of the same page. Refused names
    // are either multi-byte pages, echoed back as typed, or unknown names, the empty one included.
    void singleByteOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        for (const char *name : {"windows-1252", "ISO-8859-1", "ISO-8859-15", "IBM850", "Windows-1252", "cp1252",
                                 "CP850", "ibm-850", "windows-1250", "windows-1251", "KOI8-R", "US-ASCII"})
            QTest::newRow(name) << name << "";
        for (const char *name :
             {"utf-8", "UTF-16", "UTF-32", "Shift_JIS", "GB18030", "ISO-2022-JP", "windows-932", "cp949"})
            QTest::newRow(name)
                << name
                << QStringLiteral("%1 não é uma página de código de um byte por caractere").arg(QLatin1String(name));
        QTest::newRow("unknown") << "windows-9999"
                                 << "Página de código desconhecida: windows-9999";
        QTest::newRow("unknown number") << "cp9999"
                                        << "Página de código desconhecida: cp9999";
        QTest::newRow("no name of a page") << "no-such-page"
                                           << "Página de código desconhecida: no-such-page";
        QTest::newRow("empty") << ""
                               << "Página de código desconhecida: ";
    }
    void singleByteOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QString message;
        try {
            const CodePage page(name);
            // An accepted page must pass ASCII through unchanged and leaves message empty, which
            // matches the row's empty refusal.
            QCOMPARE(page.encode(QStringLiteral("A1 ")), QByteArray("A1 "));
        } catch (const agregar::Error &error) {
            message = error.message();
        }
        QCOMPARE(message, refusal);
    }

    // Every byte the files may hold, and back: the same bytes on every system.
    void windows1252UpperHalf()
    {
        const CodePage page(QStringLiteral("windows-1252"));
        // Guards the table itself: with exactly one character per byte, a lost or extra entry
        // fails here rather than as a shifted comparison.
        QCOMPARE(kUpperHalf1252.size(), 128);
        // Encoding and then decoding the whole upper half shows that the mapping runs the same in
        // both directions.
        QCOMPARE(page.encode(kUpperHalf1252), upperHalfBytes());
        QCOMPARE(page.decode(upperHalfBytes()), kUpperHalf1252);
    }

    // A record's bytes, through the encoder the files are written with and through the
    // plain one alike.
    void windows1252Records_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Portuguese") << QStringLiteral(
            "Razão Social: Frigorífico São João Ltda., nº 12, 1ª via; AÇÚCAR À É Í Ó Ú â ê ô ü õ")
                                    << QByteArray("Raz\xE3o Social: Frigor\xED"
                                                  "fico S\xE3o Jo\xE3o Ltda., n\xBA 12, 1\xAA via; A\xC7\xDA"
                                                  "CAR \xC0 \xC9 \xCD \xD3 \xDA \xE2 \xEA \xF4 \xFC \xF5");
        QTest::newRow("printable ASCII") << QStringLiteral("EMPRESA 0001 R$ 1.234,56 {x|y}~")
                                         << QByteArray("EMPRESA 0001 R$ 1.234,56 {x|y}~");
        // Each character the page lacks becomes a single '?', even one outside the BMP that is
        // held as a surrogate pair, and no similar-looking character is substituted.
        QTest::newRow("one ? per character it cannot hold, no look-alike")
            << QStringLiteral("中 \U0001F600 Ā ŝ ő ‐ x") << QByteArray("? ? ? ? ? ? x");
        // Invisible characters the page lacks are dropped outright, whereas visible ones become
        // '?'.
        QTest::newRow("invisible characters it cannot hold are left out")
            << QStringLiteral("a\u200Bb\u200Dc\uFEFFd\U000E0041e\u2060f") << QByteArray("abcdef");
        // The soft hyphen is in the page, so it is written, not dropped as invisible.
        QTest::newRow("the soft hyphen it holds") << QStringLiteral("a\u00ADb")
                                                  << QByteArray("a\xAD"
                                                                "b");
        // A lone low surrogate becomes one '?', and the letters around it are kept.
        QTest::newRow("a broken surrogate pair")
            << QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b") << QByteArray("a?b");
    }
    void windows1252Records()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const CodePage page(QStringLiteral("windows-1252"));
        QCOMPARE(page.encode(text), bytes);
        // The buffer already holds a byte, to show that append adds after existing content.
        QByteArray out("<");
        // One encoder serves two appends, and the second must give the same bytes as the first.
        const auto encoder = page.encoder();
        for (int record = 0; record < 2; ++record) {
            // append returns the number of bytes it added, here the length of the expected bytes.
            QCOMPARE(encoder->append(text, out), bytes.size());
            out += '|';
        }
        QCOMPARE(out, "<" + bytes + "|" + bytes + "|");
    }

    // Each row's text holds only what its page holds.
    void otherPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Each text uses only characters its page holds, so encode and decode must be exact
        // inverses.
        QTest::newRow("windows-1250") << "windows-1250" << QStringLiteral("Łódź")
                                      << QByteArray("\xA3\xF3"
                                                    "d\x9F");
        QTest::newRow("windows-1251") << "windows-1251" << QStringLiteral("Привет")
                                      << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
        QTest::newRow("IBM850") << "IBM850" << QStringLiteral("Ação nº") << QByteArray("A\x87\xC6o n\xA7");
        QTest::newRow("ISO-8859-15") << "ISO-8859-15" << QStringLiteral("€ Ação") << QByteArray("\xA4 A\xE7\xE3o");
        QTest::newRow("ISO-8859-1") << "ISO-8859-1" << QStringLiteral("Ação x") << QByteArray("A\xE7\xE3o x");
    }
    void otherPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const CodePage page(name);
        QCOMPARE(page.encode(text), bytes);
        QCOMPARE(page.decode(bytes), text);
    }

    void latin1WritesQuestionMarkForWhatItCannotHold()
    {
        // ISO-8859-1 lacks the euro sign, which becomes '?', while the accented letters it holds
        // are written.
        QCOMPARE(CodePage(QStringLiteral("ISO-8859-1")).encode(QStringLiteral("Ação € x")),
                 QByteArray("A\xE7\xE3o ? x"));
    }

    // With no setting the installation takes the system's code page: Windows-1252, on
    // Windows the ANSI code page; one that is not single-byte is refused, naming the
    // setting that would choose another.
    void defaultIsTheSystemsCodePage()
    {
        QTemporaryDir dir;
        // The settings have a section but no [files] codepage, so the installation falls back to
        // the system's page.
        useSettings(dir, "[role]\npassword=x\n");
        const agregar::test::SystemCodePage system = agregar::test::SystemCodePage::get();
        QString message;
        try {
            // On a system whose page is not single-byte, installation() throws; message then holds
            // the refusal, which the comparison below expects. Otherwise message stays empty.
            QCOMPARE(CodePage::installation().name(), system.name);
        } catch (const agregar::Error &error) {
            message = error.message();
        }
        // The refusal names the settings file with the platform's native separators.
        const QString refusal =
            QStringLiteral("A página de código do sistema, %1, não é uma página de código de um byte por "
                           "caractere: informe uma na configuração [files] codepage de %2.")
                .arg(system.name, QDir::toNativeSeparators(dir.filePath(QStringLiteral("agregar.conf"))));
        QCOMPARE(message, system.singleByte ? QString() : refusal);
    }

    // A page the setting names is taken over the system's.
    void settingChoosesThePage()
    {
        QTemporaryDir dir;
        // The page named in the settings is taken whatever the system's page is, and encoding then
        // follows it.
        useSettings(dir, "[files]\ncodepage=IBM850\n");
        QCOMPARE(CodePage::installation().name(), QStringLiteral("IBM850"));
        QCOMPARE(CodePage::installation().encode(QStringLiteral("Ação")), QByteArray("A\x87\xC6o"));
    }

    // The installation's setting is refused with a message that names it, at every use.
    void installationSettingIsNamed()
    {
        QTemporaryDir dir;
        // A multi-byte page named in the settings is refused with a message giving the key, the
        // value and the file.
        useSettings(dir, "[files]\ncodepage=utf-8\n");
        const QString path = dir.filePath(QStringLiteral("agregar.conf"));
        const QString expected =
            QStringLiteral(
                "A configuração [files] codepage=utf-8 de %1 não é uma página de código de um byte por caractere.")
                .arg(QDir::toNativeSeparators(path));
        // Asked twice, the second call raises the same refusal instead of keeping a page or
        // falling back to the system's.
        for (int use = 0; use < 2; ++use) {
            QString message;
            try {
                CodePage::installation();
            } catch (const agregar::Error &error) {
                message = error.message();
            }
            QCOMPARE(message, expected);
        }
    }

    // Runs after each test function and clears the installation, so a page chosen from one test's
    // settings is not reused by the next.
    void cleanup() { CodePage::setInstallation(std::nullopt); }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
