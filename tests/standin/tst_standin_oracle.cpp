// Oracle's behaviours that the library's statements rely on, as the stand-in plays them.
#include "StandinSession.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using agregar::test::StandinSession;
namespace standin = agregar::standin;

// A Qt Test case whose slots come in *_data/test pairs: Qt Test calls the data function first and
// then runs the test once per row it adds. init and cleanup wrap every run, including every data
// row, so each row starts on an empty database of its own.
class TestStandinOracle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives each run a new temporary directory and database. Rows can therefore all insert the
    // same key, such as codigo_cliente 1, without colliding with earlier rows.
    void init();
    void cleanup();

    void likeTellsUpperFromLowerCase_data();
    void likeTellsUpperFromLowerCase();
    void upperAndLowerKnowAccents_data();
    void upperAndLowerKnowAccents();
    void toNumber_data();
    void toNumber();
    void toNumberFailsInASortOnText();
    void toNumberOrdersLongDigitStrings_data();
    void toNumberOrdersLongDigitStrings();
    void sumIsExactDecimal_data();
    void sumIsExactDecimal();
    void sumOverAWindow();
    void toChar_data();
    void toChar();
    void toCharRefusesOtherMasks();
    void decode_data();
    void decode();
    void decodeOnColumns();
    void nvl_data();
    void nvl();
    void regexpLike_data();
    void regexpLike();
    void notRegexpLikeLeavesNullOut();
    void periodEndingOnADayTakesItsMidnightOnly_data();
    void periodEndingOnADayTakesItsMidnightOnly();
    void textColumnsKeepLeadingZeros();
    void dualAnswersOracleStatements();
    void quotedNamesAreAlwaysNames_data();
    void quotedNamesAreAlwaysNames();

private:
    // Owns the directory that holds the database file. It must outlive the session that has the
    // file open.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StandinSession> m_session;
};

void TestStandinOracle::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The database file lives inside the temporary directory, so it is removed together with the
    // directory.
    const QString path = m_dir->filePath(QStringLiteral("host.db"));
    standin::createDatabase(path, {});
    // The login is registered under a lower-case name, while the session below is opened with the
    // upper-case name. dualAnswersOracleStatements expects USER to report that upper-case name.
    standin::addLogin(path, QStringLiteral("tester"), QStringLiteral("Segredo-1"));
    m_session = std::make_unique<StandinSession>(path, QStringLiteral("TESTER"), QStringLiteral("Segredo-1"));
}

void TestStandinOracle::cleanup()
{
    // The session is released before the directory, so it lets go of the database file before
    // QTemporaryDir deletes the directory.
    m_session.reset();
    m_dir.reset();
}

// LIKE must compare letters by case. Both the accented pattern and the plain ASCII one fail
// against lower-case text.
void TestStandinOracle::likeTellsUpperFromLowerCase_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same case") << "AÇOUGUE BOM GOSTO"
                               << "AÇOUGUE%" << true;
    QTest::newRow("lower against upper") << "açougue bom gosto"
                                         << "AÇOUGUE%" << false;
    QTest::newRow("ascii lower against upper") << "picanha"
                                               << "PIC%" << false;
    QTest::newRow("mixed") << "Picanha"
                           << "Pic%" << true;
    // An underscore in the pattern matches exactly one character: in "AC_M" it takes the E of
    // "ACEM".
    QTest::newRow("underscore") << "ACEM"
                                << "AC_M" << true;
}

void TestStandinOracle::likeTellsUpperFromLowerCase()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    // Every row inserts key 1. That works only because init hands each row a fresh database.
    m_session->exec(QStringLiteral("INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social) "
                                   "VALUES (1, ?)"),
                    {value});
    // With a single row in the table, the count is 1 on a match and 0 otherwise.
    const QVariant count = m_session->scalar(
        QStringLiteral("SELECT count(*) FROM vanto_fin.cliente WHERE razao_social LIKE ?"), {pattern});
    QCOMPARE(count.toInt(), matches ? 1 : 0);
}

void TestStandinOracle::upperAndLowerKnowAccents_data()
{
    // Accented letters must change case as well, not just ASCII letters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("cedilla and tilde") << "ação"
                                       << "AÇÃO"
                                       << "ação";
    QTest::newRow("acute") << "Contrafilé"
                           << "CONTRAFILÉ"
                           << "contrafilé";
    QTest::newRow("upper input") << "MÚSCULO"
                                 << "MÚSCULO"
                                 << "músculo";
    QTest::newRow("circumflex and umlaut") << "Müller Ângelo"
                                           << "MÜLLER ÂNGELO"
                                           << "müller ângelo";
    QTest::newRow("plain") << "Boi 1"
                           << "BOI 1"
                           << "boi 1";
}

// The first two checks run the same function spelled in lower and in upper case, so function names
// must resolve regardless of case.
void TestStandinOracle::upperAndLowerKnowAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT upper(?)"), {text}).toString(), upper);
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT UPPER(?)"), {text}).toString(), upper);
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT lower(?)"), {text}).toString(), lower);
    // A null argument gives a null result rather than an error or an empty string.
    QVERIFY(m_session->scalar(QStringLiteral("SELECT upper(NULL)")).isNull());
}

void TestStandinOracle::toNumber_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected"); // invalid: the call must fail
    // "0123" gives 123, and its Int expectation makes the test demand an integer-typed result.
    QTest::newRow("leading zero") << QVariant(QStringLiteral("0123")) << QVariant(123);
    // The surrounding blanks are dropped. The result 12.5 is a double, so it must not come back
    // typed as an integer.
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" 12.50 ")) << QVariant(12.5);
    QTest::newRow("negative") << QVariant(QStringLiteral("-7")) << QVariant(-7);
    QTest::newRow("no integer part") << QVariant(QStringLiteral(".5")) << QVariant(0.5);
    // "1e3" is whole once the exponent is applied, so it must also come back as an integer.
    QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << QVariant(1000);
    QTest::newRow("number passes") << QVariant(42.25) << QVariant(42.25);
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << QVariant();
    QTest::newRow("trailing letters") << QVariant(QStringLiteral("12a")) << QVariant();
    // A comma is not a decimal separator here. "1,5" is an error, not 1.5.
    QTest::newRow("comma") << QVariant(QStringLiteral("1,5")) << QVariant();
    QTest::newRow("sign only") << QVariant(QStringLiteral("-")) << QVariant();
    // A minus sign is accepted only in front of the digits.
    QTest::newRow("dash inside") << QVariant(QStringLiteral("123-4")) << QVariant();
}

void TestStandinOracle::toNumber()
{
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    const QString sql = QStringLiteral("SELECT to_number(?)");
    // An invalid expected value marks a row that must fail. The exact Oracle error text is
    // compared.
    if (!expected.isValid()) {
        QCOMPARE(m_session->errorOf(sql, {input}), QStringLiteral("ORA-01722: invalid number"));
        return;
    }
    const QVariant value = m_session->scalar(sql, {input});
    // The values are compared as doubles first. The type is checked separately below.
    QCOMPARE(value.toDouble(), expected.toDouble());
    // Whole numbers come back as integers, as Oracle's NUMBER shows them.
    const bool whole = expected.typeId() == QMetaType::Int;
    // Int rows (123, -7, 1000) must come back as LongLong. Double rows (12.5, 0.5, 42.25) must
    // not.
    QCOMPARE(value.typeId() == QMetaType::LongLong, whole);
    QVERIFY(m_session->scalar(QStringLiteral("SELECT to_number(NULL)")).isNull());
    // Empty text counts as null, as on Oracle, so to_number gives null here and not an error.
    QVERIFY(m_session->scalar(QStringLiteral("SELECT to_number('')")).isNull());
}

// Sorting by to_number must use numeric order. "9" comes before "10", whereas text order would put
// "10" first.
void TestStandinOracle::toNumberFailsInASortOnText()
{
    const QString insert = QStringLiteral("INSERT INTO vanto_ven.v_relacao_faturamento "
                                          "(id_item_nota, numero_nota_fiscal) VALUES (?, ?)");
    m_session->exec(insert, {1, QStringLiteral("10")});
    m_session->exec(insert, {2, QStringLiteral("9")});
    const QString sorted = QStringLiteral("SELECT numero_nota_fiscal FROM vanto_ven.v_relacao_faturamento "
                                          "ORDER BY to_number(numero_nota_fiscal)");
    QCOMPARE(m_session->column(sorted), (QVariantList{QStringLiteral("9"), QStringLiteral("10")}));
    // Once a value that is no number is in the table, the whole statement fails rather than
    // sorting that row somewhere.
    m_session->exec(insert, {3, QStringLiteral("12A")});
    QCOMPARE(m_session->errorOf(sorted), QStringLiteral("ORA-01722: invalid number"));
}

void TestStandinOracle::toNumberOrdersLongDigitStrings_data()
{
    QTest::addColumn<QStringList>("codes"); // in the order inserted
    QTest::addColumn<QStringList>("sorted");
    // Doubles near 10^20 are 16384 apart, so these two codes would collapse into one value if
    // converted through a double. Their order would then depend only on the order they were
    // inserted.
    QTest::newRow("20 digits, last one differs") << QStringList{"98765432109876543211", "98765432109876543210"}
                                                 << QStringList{"98765432109876543210", "98765432109876543211"};
    QTest::newRow("16 digits, last one differs")
        << QStringList{"1234567890123457", "1234567890123456"} << QStringList{"1234567890123456", "1234567890123457"};
    // The first value is the largest qint64, and the next two overflow it. Parsing into a 64-bit
    // integer alone cannot order them.
    QTest::newRow("around the largest 64-bit integer")
        << QStringList{"9223372036854775809", "9223372036854775808", "9223372036854775807"}
        << QStringList{"9223372036854775807", "9223372036854775808", "9223372036854775809"};
    // Text order would give "10000000000000000000", "18", "9999999999999999999". Numeric order
    // reverses this.
    QTest::newRow("20 digits after 19 and 2") << QStringList{"10000000000000000000", "9999999999999999999", "18"}
                                              << QStringList{"18", "9999999999999999999", "10000000000000000000"};
    // " 11" is 11, "000000000000000000012" is 12 and "0099999999999999999999" has twenty
    // significant digits. Blanks and leading zeros must not affect the order.
    QTest::newRow("leading zeros and blanks") << QStringList{"000000000000000000012", " 11", "0099999999999999999999"}
                                              << QStringList{" 11", "000000000000000000012", "0099999999999999999999"};
    // The .5 fraction must place its value strictly between the two whole 20-digit neighbours.
    QTest::newRow("a fraction of a long number")
        << QStringList{"12345678901234567891", "12345678901234567890.5", "12345678901234567890"}
        << QStringList{"12345678901234567890", "12345678901234567890.5", "12345678901234567891"};
}

void TestStandinOracle::toNumberOrdersLongDigitStrings()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, sorted);
    // A text column wide enough for every one of them (a product's code holds 20).
    for (const QString &code : codes)
        m_session->exec(QStringLiteral("INSERT INTO vanto.clausula_in (chave, caracter) VALUES (1, ?)"), {code});
    QVariantList expected;
    for (const QString &code : sorted)
        expected.append(code);
    // The rows come back as the original text, in the order of their numeric value.
    QCOMPARE(m_session->column(QStringLiteral("SELECT caracter FROM vanto.clausula_in "
                                              "ORDER BY to_number(caracter)")),
             expected);
    // The same values as the numbers they are.
    QCOMPARE(m_session
                 ->scalar(QStringLiteral("SELECT count(DISTINCT to_number(caracter)) "
                                         "FROM vanto.clausula_in"))
                 .toInt(),
             codes.size());
}

void TestStandinOracle::sumIsExactDecimal_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariant>("expected"); // null QVariant: SQL null
    // Added as doubles these give 18781546634720.145, which the amount field rounds to
    // ...720.15.
    QTest::newRow("binary sum rounds the other way")
        << QVariantList{9662419073973.96, 8063721484274.99, 1055406076471.19} << QVariant(18781546634720.14);
    // In binary, 0.1 + 0.2 gives 0.30000000000000004. The exact decimal sum must instead give the
    // double nearest to 0.3.
    QTest::newRow("cents") << QVariantList{0.1, 0.2} << QVariant(0.3);
    QTest::newRow("negative cents") << QVariantList{-0.1, 0.3} << QVariant(0.2);
    // A sum of whole inputs stays an integer (LongLong 350).
    QTest::newRow("whole values stay integers") << QVariantList{100, 250} << QVariant(qlonglong(350));
    // 0.25 + 0.75 is whole, so it comes back as LongLong 1 even though both inputs have fractions.
    QTest::newRow("cents that make a whole") << QVariantList{0.25, 0.75} << QVariant(qlonglong(1));
    QTest::newRow("text read as a number") << QVariantList{QStringLiteral("12.50"), 0.05} << QVariant(12.55);
    // Nulls and empty text drop out of the sum, leaving only 1.5.
    QTest::newRow("nulls and empty text skipped") << QVariantList{QVariant(), QStringLiteral(""), 1.5} << QVariant(1.5);
    // A sum over nothing but nulls is null, not zero.
    QTest::newRow("no value") << QVariantList{QVariant()} << QVariant();
    // A string expectation marks an error row: the whole sum fails on "12a".
    QTest::newRow("text that is no number")
        << QVariantList{1, QStringLiteral("12a")} << QVariant(QStringLiteral("ORA-01722: invalid number"));
}

void TestStandinOracle::sumIsExactDecimal()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariant, expected);
    // Builds one "SELECT ? AS x" per value, joined by UNION ALL. For two values this gives "SELECT
    // sum(x) FROM (SELECT ? AS x UNION ALL SELECT ? AS x)", and the values bind in that order.
    QStringList rows(values.size(), QStringLiteral("SELECT ? AS x"));
    const QString sql = QStringLiteral("SELECT sum(x) FROM (%1)").arg(rows.join(u" UNION ALL "));
    // Only error rows carry a QString expectation. Every other row holds a number or a null.
    if (expected.typeId() == QMetaType::QString) {
        QCOMPARE(m_session->errorOf(sql, values), expected.toString());
        return;
    }
    const QVariant sum = m_session->scalar(sql, values);
    if (expected.isNull()) {
        QVERIFY(sum.isNull());
        return;
    }
    // Double expectations require a Double result. Every other non-null expectation, including the
    // qlonglong rows, requires LongLong.
    QCOMPARE(sum.typeId(), expected.typeId() == QMetaType::Double ? QMetaType::Double : QMetaType::LongLong);
    // Exactly the double nearest to the decimal sum, not merely close to it.
    QCOMPARE(QString::number(sum.toDouble(), 'g', 17), QString::number(expected.toDouble(), 'g', 17));
}

void TestStandinOracle::sumOverAWindow()
{
    const QString insert = QStringLiteral("INSERT INTO vanto_ven.v_relacao_faturamento "
                                          "(id_item_nota, valor_icms) VALUES (?, ?)");
    m_session->exec(insert, {1, 0.1});
    m_session->exec(insert, {2, 0.2});
    // The fourth row has a null icms value, to show how a null inside the frame is handled.
    m_session->exec(insert, {3, 0.3});
    m_session->exec(insert, {4, QVariant()});
    // Each row with the one before it: values leave the frame again.
    const QVariantList sums = m_session->column(
        QStringLiteral("SELECT sum(valor_icms) OVER (ORDER BY id_item_nota ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) "
                       "FROM vanto_ven.v_relacao_faturamento ORDER BY id_item_nota"));
    // Row 1 gives 0.1, row 2 gives 0.1+0.2=0.3 and row 3 gives 0.2+0.3=0.5. Row 4 gives 0.3,
    // because its null is skipped. Each sum must be exact after 0.1 leaves the frame.
    const QList<double> expected{0.1, 0.3, 0.5, 0.3};
    QCOMPARE(sums.size(), expected.size());
    for (qsizetype i = 0; i < sums.size(); ++i)
        QCOMPARE(QString::number(sums[i].toDouble(), 'g', 17), QString::number(expected[i], 'g', 17));
}

void TestStandinOracle::toChar_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask"); // null: no format
    QTest::addColumn<QString>("expected");
    // The mask gets one extra leading position for the sign. A positive value shows a blank there,
    // a negative value "-".
    QTest::newRow("two-digit mask") << QVariant(7) << "09"
                                    << " 07";
    QTest::newRow("two-digit mask, negative") << QVariant(-7) << "09"
                                              << "-07";
    QTest::newRow("two-digit mask, two digits") << QVariant(12) << "09"
                                                << " 12";
    // 123 does not fit two digit places, so all three positions (mask plus sign) become "#".
    QTest::newRow("too many digits") << QVariant(123) << "09"
                                     << "###";
    // Nines blank out leading zeros. With the sign slot, "999" gives four characters: "   7".
    QTest::newRow("nines blank leading zeros") << QVariant(7) << "999"
                                               << "   7";
    QTest::newRow("nines, negative") << QVariant(-7) << "999"
                                     << "  -7";
    // Zero still shows its last digit, so "99" gives "  0" and not blanks only.
    QTest::newRow("zero with nines") << QVariant(0) << "99"
                                     << "  0";
    // A 0 in the mask forces zeros from its own place rightwards. "9099" shows 7 as "007" after
    // two leading blanks.
    QTest::newRow("zero forces from its place") << QVariant(7) << "9099"
                                                << "  007";
    QTest::newRow("decimals") << QVariant(1234.5) << "000000.00"
                              << " 001234.50";
    // 2.675 is stored in binary as slightly less than 2.675, so rounding the double directly would
    // give 2.67. The expected 2.68 requires decimal half-up rounding.
    QTest::newRow("decimals round half up") << QVariant(2.675) << "9.99"
                                            << " 2.68";
    // A zero integer part under "9" is blanked, leaving "  .50".
    QTest::newRow("fraction only") << QVariant(0.5) << "9.99"
                                   << "  .50";
    // 9.999 rounds up to 10.00, and the carry takes the second integer place.
    QTest::newRow("rounding carries") << QVariant(9.999) << "99.99"
                                      << " 10.00";
    QTest::newRow("text read as number") << QVariant(QStringLiteral("7")) << "09"
                                         << " 07";
    // Without a mask there is no sign slot: 100 becomes "100" with no leading blank.
    QTest::newRow("integer") << QVariant(100) << QString() << "100";
    QTest::newRow("half") << QVariant(2.5) << QString() << "2.5";
    // Without a mask the zero before the decimal point is dropped, as Oracle writes it.
    QTest::newRow("below one") << QVariant(0.5) << QString() << ".5";
    QTest::newRow("below one, negative") << QVariant(-0.5) << QString() << "-.5";
    // Large values are written out in full digits, not in exponent form.
    QTest::newRow("large") << QVariant(1e20) << QString() << "100000000000000000000";
    QTest::newRow("small") << QVariant(0.0001) << QString() << ".0001";
    // 0.1 + 0.2 must print as ".3", not with its binary tail.
    QTest::newRow("sum noise dropped") << QVariant(0.1 + 0.2) << QString() << ".3";
    // Text passed without a mask comes back unchanged, leading zero included.
    QTest::newRow("text stays") << QVariant(QStringLiteral("0123")) << QString() << "0123";
}

void TestStandinOracle::toChar()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // A null mask selects the one-argument form, so "no format" is kept apart from an empty mask.
    const QVariant result = mask.isNull() ? m_session->scalar(QStringLiteral("SELECT to_char(?)"), {value})
                                          : m_session->scalar(QStringLiteral("SELECT to_char(?, ?)"), {value, mask});
    QCOMPARE(result.toString(), expected);
}

void TestStandinOracle::toCharRefusesOtherMasks()
{
    // The mask "X9" lies outside the mask syntax exercised above and must be refused with Oracle's
    // format-model error.
    QCOMPARE(m_session->errorOf(QStringLiteral("SELECT to_char(7, 'X9')")),
             QStringLiteral("ORA-01481: invalid number format model"));
    QCOMPARE(m_session->errorOf(QStringLiteral("SELECT to_char('sete', '09')")),
             QStringLiteral("ORA-01722: invalid number"));
    // A null value gives null even when the mask is valid.
    QVERIFY(m_session->scalar(QStringLiteral("SELECT to_char(NULL, '09')")).isNull());
}

void TestStandinOracle::decode_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected"); // null QVariant: SQL null
    // Unlike "=", decode treats two nulls as a match.
    QTest::newRow("null matches null") << "decode(NULL, NULL, 'N', 'X')" << QVariant(QStringLiteral("N"));
    QTest::newRow("null does not match a value") << "decode(NULL, 1, 'R', 'V')" << QVariant(QStringLiteral("V"));
    QTest::newRow("value does not match null") << "decode(1, NULL, 'N', 'X')" << QVariant(QStringLiteral("X"));
    QTest::newRow("number") << "decode(1, 1, 'R', 'V')" << QVariant(QStringLiteral("R"));
    QTest::newRow("number, default") << "decode(0, 1, 'R', 'V')" << QVariant(QStringLiteral("V"));
    // An even number of arguments after the first leaves no default, so the unmatched value gives
    // null.
    QTest::newRow("no default gives null") << "decode(3, 1, 'a', 2, 'b')" << QVariant();
    QTest::newRow("second pair") << "decode(2, 1, 'a', 2, 'b', 'z')" << QVariant(QStringLiteral("b"));
    QTest::newRow("text") << "decode('D', 'D', 'E', 'S')" << QVariant(QStringLiteral("E"));
    QTest::newRow("text, default") << "decode('V', 'D', 'E', 'S')" << QVariant(QStringLiteral("S"));
    QTest::newRow("text is case-sensitive") << "decode('d', 'D', 'E', 'S')" << QVariant(QStringLiteral("S"));
    // The first search value is a number, so the text '1.0' is converted to a number and equals 1.
    QTest::newRow("numeric search converts text") << "decode('1.0', 1, 'R', 'V')" << QVariant(QStringLiteral("R"));
    // The result comes back as 12.5, the value of the matched branch. It is compared through its
    // text form below.
    QTest::newRow("result keeps its type") << "decode('D', 'D', 12.5, 0)" << QVariant(12.5);
}

void TestStandinOracle::decode()
{
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    const QVariant result = m_session->scalar(QStringLiteral("SELECT ") + call);
    if (expected.isNull()) {
        QVERIFY(result.isNull());
        return;
    }
    // Compared as text, so a numeric 12.5 and the string "12.5" count as equal.
    QCOMPARE(result.toString(), expected.toString());
}

void TestStandinOracle::decodeOnColumns()
{
    // The export's own uses: a return takes the returned total, a sale the invoice total.
    const QString insert =
        QStringLiteral("INSERT INTO vanto_ven.v_relacao_faturamento (id_item_nota, operacao_categoria, "
                       "valor_total_contabil, valor_total_devolvido) VALUES (?, ?, ?, ?)");
    m_session->exec(insert, {1, QStringLiteral("V"), 100.5, 0});
    m_session->exec(insert, {2, QStringLiteral("D"), 100.5, 40.25});
    const QVariantList totals =
        m_session->column(QStringLiteral("SELECT decode(nf.operacao_categoria,'D',nf.valor_total_devolvido, "
                                         "nf.valor_total_contabil) "
                                         "FROM vanto_ven.v_relacao_faturamento nf ORDER BY id_item_nota"));
    // Row 1 is a sale ('V'), so it takes valor_total_contabil 100.5. Row 2 is a return ('D'), so
    // it takes valor_total_devolvido 40.25.
    QCOMPARE(totals, (QVariantList{100.5, 40.25}));
    // A numeric search value forces 'X' to be converted to a number, and that conversion fails.
    QCOMPARE(m_session->errorOf(QStringLiteral("SELECT decode('X', 1, 'a', 'b')")),
             QStringLiteral("ORA-01722: invalid number"));
    // A two-argument decode must fail. Only the presence of an error is checked, not its text.
    QVERIFY(!m_session->errorOf(QStringLiteral("SELECT decode(1, 2)")).isEmpty());
}

void TestStandinOracle::nvl_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("null") << "nvl(NULL, 5)" << QVariant(5);
    QTest::newRow("value") << "nvl(3, 5)" << QVariant(3);
    // Zero is a value, not a null, so nvl keeps it.
    QTest::newRow("zero is a value") << "nvl(0, 5)" << QVariant(0);
    // Empty text counts as null, so the replacement 'x' is returned.
    QTest::newRow("empty text is null") << "nvl('', 'x')" << QVariant(QStringLiteral("x"));
    QTest::newRow("text") << "nvl('a', 'x')" << QVariant(QStringLiteral("a"));
}

void TestStandinOracle::nvl()
{
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    // Compared as text, so the integer 5 and a returned "5" agree.
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT ") + call).toString(), expected.toString());
}

void TestStandinOracle::regexpLike_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected"); // null QVariant: unknown
    // Accepts 1 to 14 digits with no leading zero: a digit 1-9 followed by up to 13 further
    // digits.
    const QString code = QStringLiteral("'^[1-9][0-9]{0,13}$'");
    QTest::newRow("digits") << "regexp_like('300103', " + code + ")" << QVariant(1);
    // A number source is matched against its to_char text, "300103".
    QTest::newRow("a number as to_char writes it") << "regexp_like(300103, " + code + ")" << QVariant(1);
    QTest::newRow("negative number") << "regexp_like(-5, " + code + ")" << QVariant(0);
    // 1.5 becomes "1.5", and its dot breaks the digits-only pattern.
    QTest::newRow("fraction") << "regexp_like(1.5, " + code + ")" << QVariant(0);
    // "0" fails because the first digit must be 1 to 9.
    QTest::newRow("zero") << "regexp_like(0, " + code + ")" << QVariant(0);
    QTest::newRow("letter") << "regexp_like('12A', " + code + ")" << QVariant(0);
    QTest::newRow("blank before") << "regexp_like(' 12', " + code + ")" << QVariant(0);
    // Fifteen digits exceed the 14 the pattern allows.
    QTest::newRow("15 digits") << "regexp_like('123456789012345', " + code + ")" << QVariant(0);
    QTest::newRow("null source") << "regexp_like(NULL, " + code + ")" << QVariant();
    QTest::newRow("empty text is null") << "regexp_like('', " + code + ")" << QVariant();
    QTest::newRow("null pattern") << "regexp_like('1', NULL)" << QVariant();
    QTest::newRow("case-sensitive") << "regexp_like('Abc', '^abc$')" << QVariant(0);
    QTest::newRow("i: case-insensitive") << "regexp_like('Abc', '^abc$', 'i')" << QVariant(1);
    // When match flags conflict the last one wins: "ic" ends in c, so the match is case-sensitive.
    QTest::newRow("c after i") << "regexp_like('Abc', '^abc$', 'ic')" << QVariant(0);
    QTest::newRow("unanchored finds inside") << "regexp_like('x12y', '[0-9]+')" << QVariant(1);
    // "$" must match only at the very end. It must not match before a final line feed, as some
    // regex engines allow.
    QTest::newRow("$ is the end, not a last line feed") << "regexp_like('12' || char(10), " + code + ")" << QVariant(0);
    QTest::newRow("$ in brackets is a dollar") << "regexp_like('1$', '^1[$]$')" << QVariant(1);
    // With "m", "$" also matches before a line feed, so "^12$" matches the first line.
    QTest::newRow("m: $ before a line feed") << "regexp_like('12' || char(10) || 'x', '^12$', 'm')" << QVariant(1);
}

void TestStandinOracle::regexpLike()
{
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    const QVariant result = m_session->scalar(QStringLiteral("SELECT ") + call);
    if (expected.isNull()) {
        // A row expecting unknown prints the actual result if it is not null.
        QVERIFY2(result.isNull(), qPrintable(result.toString()));
        return;
    }
    // The expected 1 or 0 stands for a true or false result.
    QCOMPARE(result.toInt(), expected.toInt());
}

void TestStandinOracle::notRegexpLikeLeavesNullOut()
{
    // As on Oracle, "not" of an unknown condition is unknown: a null passes neither test,
    // and the one pattern serves every row of a statement.
    const QString insert = QStringLiteral("INSERT INTO vanto_ven.produto_agregar (id_produto_agregar, codigo_agregar) "
                                          "VALUES (?, ?)");
    m_session->exec(insert, {1, 101});
    m_session->exec(insert, {2, -5});
    m_session->exec(insert, {3, QVariant()});
    m_session->exec(insert, {4, 300103});
    const QString from = QStringLiteral(" FROM vanto_ven.produto_agregar WHERE ");
    const QString like = QStringLiteral("regexp_like(codigo_agregar, '^[1-9][0-9]*$') ORDER BY 1");
    // 101 and 300103 match. -5 fails on its sign. The null in row 3 is unknown, so it is not
    // selected.
    QCOMPARE(m_session->column(QStringLiteral("SELECT id_produto_agregar") + from + like), (QVariantList{1, 4}));
    // "not" selects only -5. The null row stays out of both results.
    QCOMPARE(m_session->column(QStringLiteral("SELECT id_produto_agregar") + from + QStringLiteral("not ") + like),
             QVariantList{2});
    // An unbalanced "(" must fail with Oracle's regular-expression error.
    QCOMPARE(m_session->errorOf(QStringLiteral("SELECT regexp_like('a', '(')")),
             QStringLiteral("ORA-12722: regular expression internal error"));
    // "q" is not a known match flag and must be refused.
    QCOMPARE(m_session->errorOf(QStringLiteral("SELECT regexp_like('a', 'a', 'q')")),
             QStringLiteral("ORA-01760: illegal argument for function"));
}

void TestStandinOracle::periodEndingOnADayTakesItsMidnightOnly_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QVariantList>("ids");
    // From the first day's midnight to the last day's midnight. Rows 2 and 3 lie on the bounds.
    // Row 1, one second before the start, and row 4, at 10:00 on the last day, fall outside.
    QTest::newRow("month") << "2026-11-01 00:00:00"
                           << "2026-11-30 00:00:00" << QVariantList{2, 3};
    // Equal bounds on a date keep only the midnight row 3. The later row 4 on that same day is
    // left out.
    QTest::newRow("one day") << "2026-11-30 00:00:00"
                             << "2026-11-30 00:00:00" << QVariantList{3};
    // The following day's midnight matches only row 5.
    QTest::newRow("next day") << "2026-12-01 00:00:00"
                              << "2026-12-01 00:00:00" << QVariantList{5};
}

void TestStandinOracle::periodEndingOnADayTakesItsMidnightOnly()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QVariantList, ids);
    const QString insert = QStringLiteral("INSERT INTO vanto_ven.v_relacao_faturamento "
                                          "(id_item_nota, codigo_empresa, data_faturamento) VALUES (?, 1, ?)");
    m_session->exec(insert, {1, QStringLiteral("2026-10-31 23:59:59")});
    m_session->exec(insert, {2, QStringLiteral("2026-11-01 00:00:00")});
    m_session->exec(insert, {3, QStringLiteral("2026-11-30 00:00:00")});
    m_session->exec(insert, {4, QStringLiteral("2026-11-30 10:00:00")});
    m_session->exec(insert, {5, QStringLiteral("2026-12-01 00:00:00")});
    // The company code is bound as the double 1.0 and must still equal the stored 1.
    const QVariantList found =
        m_session->column(QStringLiteral("SELECT nf.id_item_nota FROM vanto_ven.v_relacao_faturamento nf "
                                         "WHERE nf.codigo_empresa = ? AND nf.data_faturamento BETWEEN ? AND ? "
                                         "ORDER BY 1"),
                          {1.0, from, to});
    QCOMPARE(found, ids);
}

void TestStandinOracle::textColumnsKeepLeadingZeros()
{
    // The leading zeros are in quoted text inserted into a text column, so they must survive
    // storage.
    m_session->exec(QStringLiteral("INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto) "
                                   "VALUES (1, '0123')"));
    m_session->exec(QStringLiteral("INSERT INTO vanto_fin.cliente (codigo_cliente, cgc, inscricao_estadual) "
                                   "VALUES (1, '01234567000189', '096/0012345')"));
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT codigo_produto FROM vanto_ven.produto")).toString(),
             QStringLiteral("0123"));
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT cgc FROM vanto_fin.cliente")).toString(),
             QStringLiteral("01234567000189"));
    // to_number on that same text yields 123.
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT to_number(codigo_produto) FROM vanto_ven.produto")).toInt(), 123);
}

void TestStandinOracle::dualAnswersOracleStatements()
{
    // USER reports the session's login as opened, "TESTER".
    const QVariant user = m_session->scalar(QStringLiteral("select user \"USER\" from dual"));
    QCOMPARE(user.toString(), QStringLiteral("TESTER"));
    // The one-second margin each side allows for SYSDATE dropping fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString text = m_session->scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toString();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // currentDateTime is local time, so SYSDATE is expected as local time in this exact text
    // format.
    const QDateTime server = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(server.isValid(), qPrintable(text));
    QVERIFY(server >= before && server <= after);
    // dual has a single column, dummy, holding 'X'.
    QCOMPARE(m_session->scalar(QStringLiteral("SELECT dummy FROM dual")).toString(), QStringLiteral("X"));
}

void TestStandinOracle::quotedNamesAreAlwaysNames_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    // The quoted name differs in case from the inner column descricao, yet the statement is
    // expected to run.
    QTest::newRow("a column, any case") << "SELECT \"Descricao\" FROM (SELECT descricao FROM vanto_ven.produto)"
                                        << true;
    // A quoted alias with accented letters must also be usable inside a filter.
    QTest::newRow("an alias with an accent")
        << "SELECT * FROM (SELECT descricao \"Descrição\" FROM vanto_ven.produto) WHERE Upper(\"Descrição\") LIKE 'A%'"
        << true;
    // A quoted name that matches no column must fail.
    QTest::newRow("no such column") << "SELECT \"nada\" FROM vanto_ven.produto" << false;
    // An empty quoted name must also fail, not be read as a text value.
    QTest::newRow("empty name in an order") << "SELECT * FROM vanto_ven.produto ORDER BY \"\"" << false;
    QTest::newRow("empty name in a filter") << "SELECT * FROM vanto_ven.produto WHERE Upper(\"\") LIKE 'A%'" << false;
}

// Oracle refuses a double-quoted name that names no column; so does the stand-in.
void TestStandinOracle::quotedNamesAreAlwaysNames()
{
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    // An empty string means the statement ran without error.
    const QString error = m_session->errorOf(sql);
    if (runs)
        QCOMPARE(error, QString());
    else
        QVERIFY2(error.contains(QStringLiteral("no such column")), qPrintable(error));
}

// Builds a main with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestStandinOracle)
#include "tst_standin_oracle.moc"
