/*
 * Checks CodeTableReader against bytes held in memory and against two fixture files. It covers how
 * a line splits into eight fields, where lines and the table end, which first lines count as the
 * header, how long a line may be, and whether the text is decoded as UTF-8 or as the given code
 * page. The helpers refusalOf and rowsOf each wrap the bytes in a read-only QBuffer, build a
 * reader on it and call next() until it returns false. Most slots come in pairs: a _data method
 * lists inputs with their expected results, and its partner fetches each row and compares.
 */
#include "mapping/CodeTableReader.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "support/CodeTableFile.h"

#include <QBuffer>
#include <QTest>

using namespace agregar;
using agregar::test::CodeTableFile::kHeader;

namespace {

// The header as a spreadsheet saves it without accents, with LF line ends.
const QByteArray kPlainHeader = "id;codigo;descricao;especie;tipo;aliquota;sexo;pauta\n";

// What a reader made on bytes refuses, or "" when it takes them.
QString refusalOf(const QByteArray &bytes)
{
    // The try block covers the constructor as well as every next() call. A FileError is turned
    // into its message wherever it is thrown, including the wide-encoding refusal raised at
    // construction.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        // The file name is passed so that the messages name it; every expected refusal in
        // header_data and longLines_data begins with "tabela.csv".
        CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")), QStringLiteral("tabela.csv"));
        QStringList fields;
        while (reader.next(fields)) {}
    } catch (const FileError &error) {
        return error.message();
    }
    // A null QString means every line was taken. QCOMPARE treats it as equal to the "" the data
    // rows give for acceptance.
    return QString();
}

// The rows a reader yields, each as its fields joined by "|".
QStringList rowsOf(const QByteArray &bytes, bool *utf8 = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // No file name is given, since rowsOf is only used on bytes expected to be taken.
    CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")));
    // This is asked before the first next(), so the reader must already have chosen its decoding
    // by the time it is constructed.
    if (utf8)
        *utf8 = reader.readAsUtf8();
    QStringList rows;
    QStringList fields;
    // Rows are padded to eight fields, so a line "1;101;A" comes back as "1|101|A|||||".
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
        // Every result has exactly eight fields: missing ones become empty and any past the eighth
        // are dropped.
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
        // The literal is split after \x01 and \x1f so the next character is not read as part of
        // the hex escape. \x01, \r, ';' and \x1f each end a field, so ";\x1f" leaves an empty
        // fourth field.
        QTest::newRow("any control character separates") << QStringLiteral("1\x01"
                                                                           "2\r3;\x1f"
                                                                           "x")
                                                         << "1|2|3||x|||";
        // All quote characters are removed, doubled ones included, so "CARNE ""A""" becomes CARNE
        // A.
        QTest::newRow("quotes deleted") << "\"1\";\"2\";\"CARNE \"\"A\"\"\""
                                        << "1|2|CARNE A|||||";
        // Quotes give no protection: "A;B" splits into A and B, which pushes x into the fifth
        // field.
        QTest::newRow("quotes do not protect a semicolon") << "1;2;\"A;B\";x"
                                                           << "1|2|A|B|x|||";
        // Blanks around fields are not trimmed.
        QTest::newRow("blanks kept") << " 1 ; 2 ; a "
                                     << " 1 | 2 | a |||||";
        // U+00A0 is above the control range, so it neither separates fields nor is dropped.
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
        // Each expected row has three fields followed by five empty ones.
        const QString r1 = QStringLiteral("1|101|A|||||");
        const QString r2 = QStringLiteral("2|102|B|||||");
        const QString r3 = QStringLiteral("3|103|C|||||");
        QTest::newRow("header only, line end") << kHeader << QStringList() << 1;
        QTest::newRow("header only, no line end") << kHeader.chopped(2) << QStringList() << 1;
        QTest::newRow("last line with line end") << kHeader + "1;101;A\r\n2;102;B\r\n" << QStringList{r1, r2} << 3;
        QTest::newRow("last line without line end") << kHeader + "1;101;A\r\n2;102;B" << QStringList{r1, r2} << 3;
        QTest::newRow("LF line ends") << kPlainHeader + "1;101;A\n2;102;B\n" << QStringList{r1, r2} << 3;
        QTest::newRow("CR line ends") << kHeader.chopped(2) + "\r1;101;A\r2;102;B\r3;103;C\r" << QStringList{r1, r2, r3}
                                      << 4;
        QTest::newRow("CR line ends, last line without one")
            << kHeader.chopped(2) + "\r1;101;A\r2;102;B" << QStringList{r1, r2} << 3;
        QTest::newRow("LF header, CR rows")
            << kPlainHeader + "1;101;A\r2;102;B\r3;103;C" << QStringList{r1, r2, r3} << 4;
        QTest::newRow("all three line ends mixed") << kHeader + "1;101;A\n2;102;B\r3;103;C\r\n"
                                                   << QStringList{r1, r2, r3} << 4;
        QTest::newRow("empty line ends the table") << kHeader + "1;101;A\r\n2;102;B\r\n3;103;C\r\n\r\n4;104;D\r\n"
                                                   << QStringList{r1, r2, r3} << 5;
        QTest::newRow("LF empty line ends the table") << kPlainHeader + "1;101;A\n\n2;102;B\n" << QStringList{r1} << 3;
        QTest::newRow("CR empty line ends the table") << kPlainHeader + "1;101;A\r\r2;102;B\r" << QStringList{r1} << 3;
        // A single space makes the line non-empty, so it is a row and not the end of the table.
        QTest::newRow("a blank line is a row") << kPlainHeader + " \n" << QStringList{QStringLiteral(" |||||||")} << 2;
        // CR LF split between two reads of the file (64 KiB each) is one line end.
        QByteArray split = kHeader;
        QStringList splitRows;
        // Each row added here is 10008 bytes (6 + 10000 + CR LF). The loop stops once the data
        // reaches 65535 − 20000 bytes, which leaves about 20000 bytes or fewer for the fill row.
        while (split.size() < 64 * 1024 - 1 - 2 * 10000) {
            split += "1;101;" + QByteArray(10000, 'X') + "\r\n";
            splitRows.append(QStringLiteral("1|101|%1|||||").arg(QString(10000, u'X')));
        }
        // fill makes "3;103;" plus the Y run end exactly at offset 65535. The CR then becomes the
        // last byte of the first 65536-byte read, and the LF the first byte of the next read.
        const qsizetype fill = 64 * 1024 - 1 - split.size() - 6;
        split += "3;103;" + QByteArray(fill, 'Y') + "\r\n2;102;B\r\n";
        splitRows << QStringLiteral("3|103|%1|||||").arg(QString(fill, u'Y')) << r2;
        // Confirms that the arithmetic above really puts the CR at the read boundary.
        QCOMPARE(split.indexOf("\r\n2;102"), 64 * 1024 - 1);
        // The last line is the header plus one line per row, because the final CR LF adds no line.
        QTest::newRow("CR LF across two reads") << split << splitRows << int(splitRows.size() + 1);
    }
    void rows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(int, lastLine);
        // Rows are compared through the helper. A second reader is then drained to check
        // lineNumber, which the helper does not report.
        QCOMPARE(rowsOf(bytes), rows);

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CodeTableReader reader(buffer, CodePage(QStringLiteral("windows-1252")));
        QStringList fields;
        while (reader.next(fields)) {}
        QCOMPARE(reader.lineNumber(), lastLine);
        // A further next() after the end must keep returning false instead of reading on.
        QVERIFY(!reader.next(fields)); // stays at the end
    }

    // The first line is the header the layout sheet prints, or the file is refused with
    // what it holds instead.
    void header_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // An empty string here means the header is taken.
        QTest::addColumn<QString>("refusal"); // "" taken
        const QByteArray row = "1;101;A;B;C;1;D;1\r\n";
        // %1 is the first line as read, without its line end.
        const QString expected = QStringLiteral("tabela.csv, linha 1: a primeira linha deve ser o cabeçalho "
                                                "ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta, e é \"%1\".");
        // Matching ignores case and accents, so both this spelling and kPlainHeader pass.
        QTest::newRow("as the sheet prints it") << kHeader + row << "";
        QTest::newRow("lower case without accents") << kPlainHeader + row << "";
        // The header may be in UTF-8 and in upper case.
        QTest::newRow("upper case, in UTF-8") << QByteArray("ID;C\xc3\x93"
                                                            "DIGO;DESCRI\xc3\x87\xc3\x83O;ESP\xc3\x89"
                                                            "CIE;TIPO;AL\xc3\x8dQUOTA;SEXO;PAUTA\r\n")
                + row << "";
        // Quotes and the blanks around header fields are ignored here, although splitFields keeps
        // blanks in rows.
        QTest::newRow("quoted, with blanks") << QByteArray("\"ID\"; \"C\xf3"
                                                           "digo\" ;Descri\xe7\xe3o;Esp\xe9"
                                                           "cie;Tipo;Al\xed"
                                                           "quota;Sexo;Pauta \r\n")
                + row << "";
        // Empty fields after the eighth are accepted, but a ninth field with text in it, as below,
        // is refused.
        QTest::newRow("empty fields after the eighth") << kHeader.chopped(2) + ";;\r\n" + row << "";
        // A data row in the header's place is refused, and the message quotes that row.
        QTest::newRow("a row in its place") << row + row << expected.arg(QStringLiteral("1;101;A;B;C;1;D;1"));
        // The column order matters. The message shows the line decoded through the code page.
        QTest::newRow("columns in another order") << QByteArray("C\xf3"
                                                                "digo;ID;Descri\xe7\xe3o;Esp\xe9"
                                                                "cie;Tipo;Al\xed"
                                                                "quota;Sexo;Pauta\r\n")
                + row << expected.arg(QStringLiteral("Código;ID;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta"));
        QTest::newRow("a column missing") << QByteArray("ID;Codigo;Descricao;Especie;Tipo;Aliquota;Sexo\r\n")
                + row << expected.arg(QStringLiteral("ID;Codigo;Descricao;Especie;Tipo;Aliquota;Sexo"));
        QTest::newRow("a ninth column") << kHeader.chopped(2) + ";Obs\r\n" + row
                                        << expected.arg(QStringLiteral("ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;"
                                                                       "Pauta;Obs"));
        // An empty first line is refused rather than skipped, and the message shows empty quotes.
        QTest::newRow("an empty first line") << "\r\n" + kHeader + row << expected.arg(QString());
        // A first line longer than 100 characters is quoted as its first 100 characters plus an
        // ellipsis (U+2026): 150 H's give 100 H's and "…".
        QTest::newRow("a long first line is cut")
            << QByteArray(150, 'H') + "\r\n" + row << expected.arg(QString(100, u'H') + QChar(0x2026));
        // An empty file has its own message, which gives no line number.
        QTest::newRow("an empty file") << QByteArray()
                                       << QStringLiteral("tabela.csv está vazio; a primeira linha deve ser o cabeçalho "
                                                         "ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta.");
    }
    void header()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QCOMPARE(refusalOf(bytes), refusal);
    }

    // A line longer than the limit is no row of the table: refused, naming its line,
    // before the rest of it is read.
    void longLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // The message text gives this limit as 16384 bytes.
        const qsizetype limit = CodeTableReader::kMaxLineBytes;
        const QString tooLong = QStringLiteral("tabela.csv, linha %1: a linha passa de 16384 bytes, o que nenhuma "
                                               "linha da tabela de códigos tem.");
        const QByteArray row = "1;101;A;B;C;1;D;1\r\n";
        // "2;102;" is 6 bytes, so limit − 6 more bytes make a line of exactly limit bytes, not
        // counting its line end, and it is taken.
        QTest::newRow("at the limit") << kHeader + row + "2;102;" + QByteArray(limit - 6, 'A') + "\r\n"
                                      << "";
        QTest::newRow("a byte over") << kHeader + row + "2;102;" + QByteArray(limit - 5, 'A') + "\r\n"
                                     << tooLong.arg(3);
        QTest::newRow("a long row of CR line ends")
            << kHeader.chopped(2) + '\r' + row.chopped(2) + '\r' + QByteArray(3 * limit, 'A') + '\r' << tooLong.arg(3);
        QTest::newRow("a long header") << QByteArray(limit + 1, 'H') + "\r\n" + row << tooLong.arg(1);
        // The empty line ends the table, so the overlong line after it is never read and nothing
        // is refused.
        QTest::newRow("a long line after the table is not read")
            << kHeader + row + "\r\n" + QByteArray(2 * limit, 'A') << "";
    }
    void longLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QCOMPARE(refusalOf(bytes), refusal);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("utf8");
        // A valid UTF-8 accent makes the reader take UTF-8, which gives CARCAÇA.
        QTest::newRow("UTF-8 with accents") << kPlainHeader
                + "1;2;CARCA\xc3\x87"
                  "A\n" << QStringLiteral("1|2|CARCAÇA|||||")
                                            << true;
        // The byte-order mark is removed before the header is matched.
        QTest::newRow("UTF-8 byte-order mark dropped")
            << QByteArray("\xef\xbb\xbf") + kPlainHeader + "1;2;F\xc3\x8dGADO\n"
            << QStringLiteral("1|2|FÍGADO|||||") << true;
        QTest::newRow("Windows-1252 accents") << kPlainHeader
                + "1;2;CARCA\xc7"
                  "A\n" << QStringLiteral("1|2|CARCAÇA|||||")
                                              << false;
        // A lone lead byte followed by a newline is not valid UTF-8, so the code page is used.
        QTest::newRow("Windows-1252 bytes that look like a UTF-8 start") << kPlainHeader + "1;2;\xc3\n"
                                                                         << QStringLiteral("1|2|Ã|||||") << false;
        // A sequence cut off at the end of the file also makes the reader fall back to the code
        // page. The earlier, complete sequence is then decoded as two code-page characters.
        QTest::newRow("UTF-8 cut off at the end is the code page")
            << kPlainHeader + "1;2;\xc3\x87;\xc3" << QStringLiteral("1|2|Ã‡|Ã||||") << false;
        // The first row is valid UTF-8, yet one bad byte on a later row switches the whole table,
        // first row included, to the code page.
        QTest::newRow("one invalid byte anywhere: the code page") << kPlainHeader + "1;2;\xc3\x87\n3;4;\xe7\n"
                                                                  << QStringLiteral("1|2|Ã‡|||||") << false;
        // Pure ASCII reports readAsUtf8 as false.
        QTest::newRow("ASCII only") << kPlainHeader + "1;2;ACEM\n" << QStringLiteral("1|2|ACEM|||||") << false;
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, row);
        QFETCH(bool, utf8);
        // It starts as the opposite of the expected value, so the check below passes only if
        // rowsOf actually wrote it.
        bool readAsUtf8 = !utf8;
        const QStringList rows = rowsOf(bytes, &readAsUtf8);
        // Guards rows.first() against an empty list.
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first(), row);
        QCOMPARE(readAsUtf8, utf8);
    }

    void wideEncodingsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        // The text holds a non-ASCII character, so the encoded bytes differ from plain ASCII
        // widened.
        const QString header = QStringLiteral("ID;Código\r\n1;2\r\n");
        // Writes the byte-order mark, then each UTF-16 code unit as two bytes in the requested
        // order.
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
        QTest::newRow("UTF-16LE") << utf16(QSysInfo::LittleEndian) << "UTF-16LE (marca de ordem de bytes FF FE)";
        QTest::newRow("UTF-16BE") << utf16(QSysInfo::BigEndian) << "UTF-16BE (marca de ordem de bytes FE FF)";
        // This mark begins with the same two bytes as the UTF-16LE one. The row expects the
        // four-byte mark to be recognised and named, not UTF-16LE.
        QTest::newRow("UTF-32LE") << QByteArray("\xff\xfe\x00\x00I\x00\x00\x00", 8)
                                  << "UTF-32LE (marca de ordem de bytes FF FE 00 00)";
        QTest::newRow("UTF-32BE") << QByteArray("\x00\x00\xfe\xff\x00\x00\x00I", 8)
                                  << "UTF-32BE (marca de ordem de bytes 00 00 FE FF)";
    }
    // The refusal must come from the constructor itself, since next() is never called. If nothing
    // is thrown, message stays null and the comparison fails.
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
                 QStringLiteral("tabela.csv é texto %1; salve a tabela como CSV em windows-1252 ou UTF-8 e "
                                "importe esse arquivo.")
                     .arg(encoding));
    }

    // The choice of decoding takes the table up to its end, not what follows it.
    void decodingLooksAtTheTableOnly()
    {
        bool utf8 = false;
        // The byte after the empty line is not valid UTF-8, yet it lies outside the table, so
        // UTF-8 is still chosen.
        const QStringList rows = rowsOf(kPlainHeader
                                            + "1;2;CARCA\xc3\x87"
                                              "A\n\n\xe7 after the table\n",
                                        &utf8);
        QCOMPARE(rows, QStringList{QStringLiteral("1|2|CARCAÇA|||||")});
        QVERIFY(utf8);
    }

    void byteOrderMarkDropped()
    {
        bool utf8 = false;
        // decode is called directly and must drop the mark while reporting UTF-8 through the flag.
        const QString text = CodeTableReader::decode(QByteArray("\xef\xbb\xbfID;C\xc3\xb3"
                                                                "digo\r\n"),
                                                     CodePage(QStringLiteral("windows-1252")), &utf8);
        QVERIFY(utf8);
        QCOMPARE(text, QStringLiteral("ID;Código\r\n"));
    }

    void fixturesGiveTheSameRows()
    {
        // Each entry of utf8 starts as the opposite of its expected value, so the checks below
        // prove that readAsUtf8 was stored.
        QStringList rows[2];
        bool utf8[2] = {false, true};
        const char *names[2] = {"tabela_agregar_utf8.csv", "tabela_agregar_cp1252.csv"};
        for (int i = 0; i < 2; ++i) {
            // MAPPING_DATA_DIR has to be defined by the build so that the fixtures can be found.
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
        // The UTF-8 file and the code-page file must give the same six rows.
        QCOMPARE(rows[1], rows[0]);
        // The second row shows accents and decimal commas decoded the same from either file.
        QCOMPARE(rows[0].at(1), QStringLiteral("2|200101|Carcaça bovina|Bovino|Carcaça|12,00|Ambos|21,50"));
    }
};

// Runs the slots under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestCodeTableReader)
#include "tst_codetablereader.moc"
