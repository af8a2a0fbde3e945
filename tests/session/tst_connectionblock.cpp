/*
 * Checks how ConnectionBlock reads NAME=VALUE lines. parse splits a block on any line ending and
 * matches names regardless of case. It keeps each value exactly as written after the first '=',
 * and it answers both value and contains for a name. fromHostBytes reads the same format from raw
 * bytes decoded with the installation's code page. A last test pins how Windows-1252 writes
 * characters it cannot hold.
 */
#include "session/CodePage.h"
#include "session/ConnectionBlock.h"

#include <QTest>

using agregar::ConnectionBlock;

class TestConnectionBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Names match regardless of case but not with padding, so "SERVER NAME =" is a different key
    // and the name counts as absent. A value keeps its spaces and everything after the first '=',
    // further '=' included. When a name repeats in another case, the first line wins. A line with
    // no '=' defines no name, while "NAME=" is present with an empty value.
    void value_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("present");

        const QString crlf = QStringLiteral("SERVER NAME=srv\r\nUSER NAME=joao\r\nPASSWORD=x\r\n");
        QTest::newRow("crlf") << crlf << "USER NAME"
                              << "joao" << true;
        QTest::newRow("lone cr") << "SERVER NAME=srv\rUSER NAME=joao\r"
                                 << "USER NAME"
                                 << "joao" << true;
        QTest::newRow("lone lf") << "SERVER NAME=srv\nUSER NAME=joao"
                                 << "USER NAME"
                                 << "joao" << true;
        // Doubled and mixed line endings still separate the lines, so C is found with value 3.
        QTest::newRow("mixed ends") << "A=1\r\rB=2\n\r\nC=3"
                                    << "C"
                                    << "3" << true;
        QTest::newRow("lower-case key") << "server name=srv\r\n"
                                        << "SERVER NAME"
                                        << "srv" << true;
        QTest::newRow("space before =") << "SERVER NAME =srv\r\n"
                                        << "SERVER NAME"
                                        << "" << false;
        QTest::newRow("space after = kept") << "PASSWORD= secret \r\n"
                                            << "PASSWORD"
                                            << " secret " << true;
        QTest::newRow("value holds =") << "PASSWORD=a=b==c\r\n"
                                       << "PASSWORD"
                                       << "a=b==c" << true;
        QTest::newRow("first match wins") << "USER NAME=first\r\nuser name=second\r\n"
                                          << "USER NAME"
                                          << "first" << true;
        QTest::newRow("line without =") << "DEFAULT COMPANY\r\n"
                                        << "DEFAULT COMPANY"
                                        << "" << false;
        QTest::newRow("missing key") << crlf << "DEFAULT COMPANY"
                                     << "" << false;
        QTest::newRow("empty value") << "DEFAULT COMPANY=\r\n"
                                     << "DEFAULT COMPANY"
                                     << "" << true;
        QTest::newRow("empty block") << ""
                                     << "SERVER NAME"
                                     << "" << false;
    }

    void value()
    {
        QFETCH(QString, block);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, present);
        const ConnectionBlock parsed = ConnectionBlock::parse(block);
        // An absent name also gives an empty value, so contains is what tells absent from empty.
        QCOMPARE(parsed.value(name), expected);
        QCOMPARE(parsed.contains(name), present);
    }

    // The host's bytes are in the installation's single-byte code page.
    void hostBytesAreDecodedWithTheCodePage()
    {
        const QByteArray bytes("USER NAME=Jo\xe3o\r\nPASSWORD=\x80\x31\r\n");
        // constData hands over a NUL-terminated pointer. The expected strings depend on the
        // installation's code page, which this test does not set.
        const ConnectionBlock parsed = ConnectionBlock::fromHostBytes(bytes.constData());
        QCOMPARE(parsed.value(QStringLiteral("USER NAME")), QStringLiteral("João"));
        QCOMPARE(parsed.value(QStringLiteral("PASSWORD")), QStringLiteral("€1"));
    }

    void codePageWritesQuestionMarkForWhatItCannotHold()
    {
        const agregar::CodePage page(QStringLiteral("windows-1252"));
        // Characters outside Windows-1252, one outside the BMP included, each become one '?',
        // while the euro sign has its own byte.
        QCOMPARE(page.encode(QStringLiteral("Ação € 中 \U0001F600 x")), QByteArray("A\xe7\xe3o \x80 ? ? x"));
        // A control character below 0x20 passes through unchanged rather than being replaced.
        QCOMPARE(page.encode(QStringLiteral("a\x1a b")), QByteArray("a\x1a b"));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestConnectionBlock)
#include "tst_connectionblock.moc"
