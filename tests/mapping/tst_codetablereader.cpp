#include "mapping/CodeTableReader.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "support/CodeTableFile.h"

#include <QBuffer>
#include <QTest>

using namespace agregar;
using agregar::test::CodeTableFile::kHeader;

namespace {

// The rows a reader yields, each as its fields joined by "|".
QStringList rowsOf(const QByteArray &bytes, bool *utf8 = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")));
    if (utf8)
        *utf8 = reader.readAsUtf8();
    QStringList rows;
    QStringList fields;
    while (reader.next(fields))
        rows.append(fields.join(u'|'));
    return rows;
}
} // namespace

class TestCodeTableReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("fields");
        QTest::newRow("eight fields") << "1;2;a;b;c;0,5;d;1.5"
                                      << "1|2|a|b|c|0,5|d|1.5";
        QTest::newRow("missing fields are empty") << "1;2;a"
                                                  << "1|2|a|||||";
        QTest::newRow("empty fields kept") << ";;;;;;;"
                                           << "|||||||";
        QTest::newRow("fields beyond eight ignored") << "1;2;3;4;5;6;7;8;9;10"
                                                     << "1|2|3|4|5|6|7|8";
        QTest::newRow("tab separates") << "1\t2;a"
                                       << "1|2|a|||||";
        QTest::newRow("any control character separates") << QStringLiteral("1\x01"
                                                                           "2\r3;\x1f"
                                                                           "x")
                                                         << "1|2|3||x|||";
        QTest::newRow("quotes deleted") << "\"1\";\"2\";\"CARNE \"\"A\"\"\""
                                        << "1|2|CARNE A|||||";
        QTest::newRow("quotes do not protect a semicolon") << "1;2;\"A;B\";x"
                                                           << "1|2|A|B|x|||";
        QTest::newRow("blanks kept") << " 1 ; 2 ; a "
                                     << " 1 | 2 | a |||||";
        QTest::newRow("no-break space is text") << QStringLiteral("1;2;\u00a0a") << QStringLiteral("1|2|\u00a0a|||||");
    }
    void splitFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, fields);
        QCOMPARE(CodeTableReader::splitFields(line).join(u'|'), fields);
    }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("lastLine");
        const QString r1 = QStringLiteral("1|101|A|||||");
        const QString r2 = QStringLiteral("2|102|B|||||");
        const QString r3 = QStringLiteral("3|103|C|||||");
        QTest::newRow("empty file") << QByteArray() << QStringList() << 0;
        QTest::newRow("header only, line end") << kHeader << QStringList() << 1;
        QTest::newRow("header only, no line end") << kHeader.chopped(2) << QStringList() << 1;
        QTest::newRow("last line with line end") << kHeader + "1;101;A\r\n2;102;B\r\n" << QStringList{r1, r2} << 3;
        QTest::newRow("last line without line end") << kHeader + "1;101;A\r\n2;102;B" << QStringList{r1, r2} << 3;
        QTest::newRow("LF line ends") << QByteArray("h\n1;101;A\n2;102;B\n") << QStringList{r1, r2} << 3;
        QTest::newRow("empty line ends the table") << kHeader + "1;101;A\r\n2;102;B\r\n3;103;C\r\n\r\n4;104;D\r\n"
                                                   << QStringList{r1, r2, r3} << 5;
        QTest::newRow("LF empty line ends the table") << QByteArray("h\n1;101;A\n\n2;102;B\n") << QStringList{r1} << 3;
        QTest::newRow("a blank line is a row") << QByteArray("h\n \n") << QStringList{QStringLiteral(" |||||||")} << 2;
        QTest::newRow("lone CR separates fields") << QByteArray("h\n1\r101;A\n") << QStringList{r1} << 2;
        QTest::newRow("header may hold anything") << QByteArray("1;101;A\n2;102;B\n") << QStringList{r2} << 2;
    }
    void rows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(int, lastLine);
        QCOMPARE(rowsOf(bytes), rows);

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")));
        QStringList fields;
        while (reader.next(fields)) {}
        QCOMPARE(reader.lineNumber(), lastLine);
        QVERIFY(!reader.next(fields)); // stays at the end
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8 with accents") << QByteArray("h\n1;2;CARCA\xc3\x87"
                                                          "A\n")
                                            << QStringLiteral("1|2|CARCAÇA|||||") << true;
        QTest::newRow("UTF-8 byte-order mark dropped")
            << QByteArray("\xef\xbb\xbfh\n1;2;F\xc3\x8dGADO\n") << QStringLiteral("1|2|FÍGADO|||||") << true;
        QTest::newRow("Windows-1252 accents") << QByteArray("h\n1;2;CARCA\xc7"
                                                            "A\n")
                                              << QStringLiteral("1|2|CARCAÇA|||||") << false;
        QTest::newRow("Windows-1252 bytes that look like a UTF-8 start")
            << QByteArray("h\n1;2;\xc3\n") << QStringLiteral("1|2|Ã|||||") << false;
        QTest::newRow("UTF-8 cut off at the end is the code page")
            << QByteArray("h\n1;2;\xc3\x87;\xc3") << QStringLiteral("1|2|Ã‡|Ã||||") << false;
        QTest::newRow("one invalid byte anywhere: the code page")
            << QByteArray("h\n1;2;\xc3\x87\n3;4;\xe7\n") << QStringLiteral("1|2|Ã‡|||||") << false;
        QTest::newRow("ASCII only") << QByteArray("h\n1;2;ACEM\n") << QStringLiteral("1|2|ACEM|||||") << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, row);
        QFETCH(bool, utf8);
        bool readAsUtf8 = !utf8;
        const QStringList rows = rowsOf(bytes, &readAsUtf8);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first(), row);
        QCOMPARE(readAsUtf8, utf8);
    }

    void wideEncodingsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        const QString header = QStringLiteral("ID;Código\r\n1;2\r\n");
        const auto utf16 = [&](QSysInfo::Endian order) {
            QByteArray bytes(order == QSysInfo::LittleEndian ? "\xff\xfe" : "\xfe\xff", 2);
            for (const QChar c : header) {
                const char high = char(c.unicode() >> 8);
                const char low = char(c.unicode() & 0xff);
                if (order == QSysInfo::LittleEndian)
                    bytes.append(low).append(high);
                else
                    bytes.append(high).append(low);
            }
            return bytes;
        };
        QTest::newRow("UTF-16LE") << utf16(QSysInfo::LittleEndian) << "UTF-16LE text (byte-order mark FF FE)";
        QTest::newRow("UTF-16BE") << utf16(QSysInfo::BigEndian) << "UTF-16BE text (byte-order mark FE FF)";
        QTest::newRow("UTF-32LE") << QByteArray("\xff\xfe\x00\x00I\x00\x00\x00", 8)
                                  << "UTF-32LE text (byte-order mark FF FE 00 00)";
        QTest::newRow("UTF-32BE") << QByteArray("\x00\x00\xfe\xff\x00\x00\x00I", 8)
                                  << "UTF-32BE text (byte-order mark 00 00 FE FF)";
    }
    void wideEncodingsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QString message;
        try {
            CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")), QStringLiteral("tabela.csv"));
        } catch (const FileError &error) {
            message = error.message();
        }
        QCOMPARE(message,
                 QStringLiteral("tabela.csv is %1; save the table as CSV in windows-1252 or UTF-8 and import "
                                "that file.")
                     .arg(encoding));
    }

    // The choice of decoding takes the table up to its end, not what follows it.
    void decodingLooksAtTheTableOnly()
    {
        bool utf8 = false;
        const QStringList rows = rowsOf(QByteArray("h\n1;2;CARCA\xc3\x87"
                                                   "A\n\n\xe7 after the table\n"),
                                        &utf8);
        QCOMPARE(rows, QStringList{QStringLiteral("1|2|CARCAÇA|||||")});
        QVERIFY(utf8);
    }

    void byteOrderMarkDropped()
    {
        bool utf8 = false;
        const QString text = CodeTableReader::decode(QByteArray("\xef\xbb\xbfID;C\xc3\xb3"
                                                                "digo\r\n"),
                                                     CodePage(QStringLiteral("windows-1252")), &utf8);
        QVERIFY(utf8);
        QCOMPARE(text, QStringLiteral("ID;Código\r\n"));
    }

    void fixturesGiveTheSameRows()
    {
        QStringList rows[2];
        bool utf8[2] = {false, true};
        const char *names[2] = {"tabela_agregar_utf8.csv", "tabela_agregar_cp1252.csv"};
        for (int i = 0; i < 2; ++i) {
            QFile file(QStringLiteral(MAPPING_DATA_DIR "/") + QLatin1String(names[i]));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            CodeTableReader reader(file, CodePage(QStringLiteral("windows-1252")));
            utf8[i] = reader.readAsUtf8();
            QStringList fields;
            while (reader.next(fields))
                rows[i].append(fields.join(u'|'));
        }
        QVERIFY(utf8[0]);
        QVERIFY(!utf8[1]);
        QCOMPARE(rows[0].size(), 6);
        QCOMPARE(rows[1], rows[0]);
        QCOMPARE(rows[0].at(1), QStringLiteral("2|200101|Carcaça bovina|Bovino|Carcaça|12,00|Ambos|21,50"));
    }
};

QTEST_GUILESS_MAIN(TestCodeTableReader)
#include "tst_codetablereader.moc"
