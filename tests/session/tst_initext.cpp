// The installation's settings read from their bytes as QSettings reads the INI file it
// writes.
#include "session/IniText.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using agregar::IniText;

using Values = QHash<QString, QString>;
// Lets QTest carry the expected key-to-value hash as a data column.
Q_DECLARE_METATYPE(Values)

class TestIniText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keys come out as section/key in lower case, so "[ Role ]" with " Password " gives
    // role/password. Each row's bytes are a whole file.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Values>("values");
        QTest::newRow("sections and keys") << QByteArray("[role]\npassword=ROLE1\n[files]\ncodepage=windows-1252\n")
                                           << Values{{"role/password", "ROLE1"}, {"files/codepage", "windows-1252"}};
        // CR LF ends the first line and a bare CR ends the later ones; the last line has no line
        // end and is still read.
        QTest::newRow("CR LF and CR line ends") << QByteArray("[role]\r\npassword=ROLE1\r[files]\rcodepage=IBM850")
                                                << Values{{"role/password", "ROLE1"}, {"files/codepage", "IBM850"}};
        // The three-byte UTF-8 byte order mark before the first header is skipped, so the key is
        // still role/password.
        QTest::newRow("a UTF-8 mark first")
            << QByteArray("\xEF\xBB\xBF[role]\npassword=ROLE1\n") << Values{{"role/password", "ROLE1"}};
        // Lines starting with ; or # are comments. An unquoted ; ends a value, and the spaces
        // around section, key and value are trimmed.
        QTest::newRow("spaces and comments")
            << QByteArray("; the plant's\n# settings\n [ Role ] \n Password = ROLE1 ; set by IT\n")
            << Values{{"role/password", "ROLE1"}};
        QTest::newRow("quotes keep spaces and semicolons")
            << QByteArray("[files]\ncodepage=\" IBM 850;x \"\n") << Values{{"files/codepage", " IBM 850;x "}};
        QTest::newRow("escapes") << QByteArray("[a]\nb=\"q\\\"uo\\\\te\\x41\\t\"\n") << Values{{"a/b", "q\"uo\\teA\t"}};
        // Keys under [General] get no section prefix, so key stays key.
        QTest::newRow("the General section is none") << QByteArray("[General]\nkey=1\n") << Values{{"key", "1"}};
        // A leading @ written doubled reads back as a single @.
        QTest::newRow("a doubled @") << QByteArray("[a]\nb=@@x\n") << Values{{"a/b", "@x"}};
        QTest::newRow("the last line of a key wins") << QByteArray("[a]\nb=1\nb=2\n") << Values{{"a/b", "2"}};
        // A line with no = is dropped, not taken as a key; a key with nothing after = keeps an
        // empty string.
        QTest::newRow("lines without =") << QByteArray("[a]\nnothing\nb=\n") << Values{{"a/b", ""}};
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Values, values);
        QCOMPARE(IniText::parse(bytes), values);
    }

    // Whatever QSettings writes reads back as it was written.
    void readsWhatQSettingsWrites_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("password") << "Q7DX2M4KZ9RB3T8WNP5VJ6HYC1LFA";
        QTest::newRow("spaces around") << "  IBM 850 ";
        QTest::newRow("separators") << "a;b=c,d";
        QTest::newRow("quotes and backslashes") << "say \"x\\y\"";
        QTest::newRow("accents") << "ação";
        QTest::newRow("an @ first") << "@String(x)";
        QTest::newRow("control characters") << "a\tb\x01"
                                               "c";
        QTest::newRow("empty") << "";
    }
    // Each value is written through QSettings to a temporary INI file, and the raw bytes are then
    // parsed. IniText must undo whatever quoting and escaping QSettings applied. The inner block
    // closes the QSettings object before the file is opened.
    void readsWhatQSettingsWrites()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("agregar.conf"));
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("role/password"), value);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(IniText::parse(bytes).value(QStringLiteral("role/password")), value);
    }
};

QTEST_APPLESS_MAIN(TestIniText)
#include "tst_initext.moc"
