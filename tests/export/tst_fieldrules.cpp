/*
 * Checks, through Qt data-driven tests, how RecordBuilder renders one field under each FieldRule:
 * padding, cutting, rounding, decimal separators, control characters and dates. The helper below
 * builds a one-column RecordLayout and a one-row TableCursor, runs the builder and returns the
 * text along with its cut and misfit reports. rules compares only the text, under a decimal
 * separator set on the shared FormatSettings library. cuts also checks both reports, and
 * unreadableValues expects a ConversionError.
 */
#include "TableCursor.h"
#include "export/RecordBuilder.h"
#include "export/RecordLayout.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace agregar;

namespace {

// One field through the record builder, as a file would write it; `cut` tells whether
// the builder reported the value as cut to fit, `misfit` whether as not fitting at all.
QString field(FieldRule rule, int width, const QVariant &value, bool *cut = nullptr, bool *misfit = nullptr)
{
    const RecordLayout layout{QStringLiteral("T.TXT"), {{QStringLiteral("col"), rule, width}}};
    TableCursor row({QStringLiteral("COL")}, {{value}});
    QString out;
    // build appends the record to out and returns per-record counts; with a single field each
    // count can only be 0 or 1, so comparing with 1 turns it into a flag.
    const BuiltFields built = RecordBuilder(layout, row).build(out);
    if (cut)
        *cut = built.cut == 1;
    if (misfit)
        *misfit = built.misfit == 1;
    return out;
}

// A default QVariant is null; the null rows use it to show what each rule writes for a missing
// value.
const QVariant kNull;

} // namespace

class TestFieldRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt runs cleanup after each test function call, including each data row, so the separator a
    // rules row sets never leaks into later rows or into cuts and unreadableValues, which set
    // none.
    void cleanup() { FormatSettings::library().reset(); }

    void rules_data()
    {
        // The rule travels as int and is cast back to FieldRule in each test.
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("decimalSeparator");
        QTest::addColumn<QString>("expected");

        // The separator defaults to a point, so only rows that exercise the comma pass one.
        const auto row = [](const char *name, FieldRule rule, int width, const QVariant &value, const char *expected,
                            const char *separator = ".") {
            QTest::newRow(name) << int(rule) << width << value << QString::fromLatin1(separator)
                                << QString::fromUtf8(expected);
        };
        using R = FieldRule;

        // State registration
        row("IE ISENTO with blanks", R::InscricaoEstadual, 14, QStringLiteral("  ISENTO \t"), "ISENTO        ");
        // Only upper-case ISENTO, after blanks are trimmed, is left-aligned with trailing blanks;
        // other spellings are zero-filled on the left like digits, e.g. six letters plus 8 zeros
        // make 14.
        row("IE lower-case isento", R::InscricaoEstadual, 14, QStringLiteral("isento"), "00000000isento");
        row("IE mixed-case Isento", R::InscricaoEstadual, 14, QStringLiteral("Isento"), "00000000Isento");
        // Dots and the slash are dropped, leaving 9 digits and 5 leading zeros; the dash on the
        // next row is kept and counts toward the width.
        row("IE dots and slash", R::InscricaoEstadual, 14, QStringLiteral("12.345.678/9"), "00000123456789");
        row("IE dash stays", R::InscricaoEstadual, 14, QStringLiteral("123-4567"), "000000123-4567");
        row("IE 15 digits cut", R::InscricaoEstadual, 14, QStringLiteral("123456789012345"), "12345678901234");
        row("IE RS form", R::InscricaoEstadual, 14, QStringLiteral("096/1234567"), "00000961234567");
        row("IE null", R::InscricaoEstadual, 14, kNull, "00000000000000");

        // Amount
        row("amount -12.5", R::Amount, 15, -12.5, "-000000000012.50");
        row("amount one trillion", R::Amount, 15, 1e12, "1000000000000.00");
        row("amount 1234.5 point", R::Amount, 15, 1234.5, "000000001234.50", ".");
        // A comma setting does not change an amount, which keeps a point.
        row("amount 1234.5 comma", R::Amount, 15, 1234.5, "000000001234.50", ",");
        // The 2.675, 0.125 and 1.015 rows require half-up rounding of the value's shortest decimal
        // form, not of its binary value, and away from zero for negatives.
        row("amount 2.675 rounds up", R::Amount, 15, 2.675, "000000000002.68");
        row("amount 0.125 rounds up", R::Amount, 15, 0.125, "000000000000.13");
        row("amount -2.675 away from zero", R::Amount, 15, -2.675, "-000000000002.68");
        // Rounding carries into the integer part: 9.995 gives 10.00.
        row("amount 9.995 carries", R::Amount, 15, 9.995, "000000000010.00");
        // A value that rounds to zero loses its minus sign.
        row("amount -0.001 no sign", R::Amount, 15, -0.001, "000000000000.00");
        row("amount 0.29, not exact in hundredths", R::Amount, 15, 0.29, "000000000000.29");
        row("amount 1.015 rounds from its shortest form", R::Amount, 15, 1.015, "000000000001.02");
        row("amount -1234.56", R::Amount, 15, -1234.56, "-000000001234.56");
        row("amount 12345678901.23", R::Amount, 15, 12345678901.23, "012345678901.23");
        row("amount 123456789012.34", R::Amount, 15, 123456789012.34, "123456789012.34");
        row("amount 1e-300", R::Amount, 15, 1e-300, "000000000000.00");
        row("amount integer column", R::Amount, 15, QVariant::fromValue(qlonglong(42)), "000000000042.00");
        row("amount null", R::Amount, 15, kNull, "000000000000.00");
        // Text is read as a number using the configured separator, here the comma.
        row("amount text comma", R::Amount, 15, QStringLiteral("1234,5"), "000000001234.50", ",");

        // Rate
        row("rate 12", R::Rate, 6, 12.0, "012.00");
        row("rate 17.5", R::Rate, 6, 17.5, "017.50");
        row("rate 1.005", R::Rate, 6, 1.005, "001.01");
        row("rate null", R::Rate, 6, kNull, "000.00");

        // Number6
        row("number6 1234567", R::Number6, 6, QVariant::fromValue(qlonglong(1234567)), "1234567");
        row("number6 12", R::Number6, 6, QVariant::fromValue(qint16(12)), "000012");
        row("number6 numeric text", R::Number6, 6, QStringLiteral("4711"), "004711");
        // Fractions are rounded half up to an integer, 2.5 giving 3.
        row("number6 2.5 half up", R::Number6, 6, 2.5, "000003");
        row("number6 null", R::Number6, 6, kNull, "000000");

        // Zn and Sn
        row("Z6 cut long", R::ZerosCut, 6, QStringLiteral("1234567"), "123456");
        row("Z6 uncut long", R::ZerosUncut, 6, QStringLiteral("1234567"), "1234567");
        row("Z6 null", R::ZerosCut, 6, kNull, "000000");
        row("Z14 integer", R::ZerosCut, 14, QVariant::fromValue(qlonglong(12345678000195)), "12345678000195");
        // A double in a Zn field is written with the configured separator and zero-filled on the
        // left.
        row("Z5 uncut double comma", R::ZerosUncut, 5, 2.5, "002,5", ",");
        row("Z5 uncut double point", R::ZerosUncut, 5, 2.5, "002.5", ".");
        row("S6 null gta", R::SpacesCut, 6, kNull, "      ");
        // Width counts characters, so each accented letter counts as one of the 40.
        row("S40 45 chars cut", R::SpacesCut, 40, QStringLiteral("FRIGORÍFICO E COMÉRCIO DE CARNES SANTA ROSA SA"),
            "FRIGORÍFICO E COMÉRCIO DE CARNES SANTA R");
        row("S35 10-char city", R::SpacesCut, 35, QStringLiteral("SANTA ROSA"), "SANTA ROSA                         ");
        row("S2 uncut one letter", R::SpacesUncut, 2, QStringLiteral("R"), "R ");
        row("S2 uncut three letters", R::SpacesUncut, 2, QStringLiteral("RSX"), "RSX");
        // AsStored ignores the width: empty stays empty, two letters stay two.
        row("as stored empty", R::AsStored, 1, QStringLiteral(""), "");
        row("as stored null", R::AsStored, 1, kNull, "");
        row("as stored two letters", R::AsStored, 1, QStringLiteral("RV"), "RV");

        // Control characters in a text become spaces before the field is built.
        row("S10 CR LF inside", R::SpacesCut, 10, QStringLiteral("AB\r\nCD"), "AB  CD    ");
        row("S10 TAB, NUL and DEL", R::SpacesCut, 10, QStringLiteral("A\tB\0C\u007FD"), "A B C D   ");
        // The CR becomes a trailing space that the uncut rule keeps, giving five characters.
        row("S4 uncut CR at the end", R::SpacesUncut, 4, QStringLiteral("5101\r"), "5101 ");
        // The LF becomes a space inside the value, and the result is zero-filled on the left like
        // any other text.
        row("Z6 LF inside", R::ZerosCut, 6, QStringLiteral("12\n34"), "012 34");
        row("as stored TAB", R::AsStored, 1, QStringLiteral("\t"), " ");
        row("IE ISENTO with CR LF", R::InscricaoEstadual, 14, QStringLiteral("ISENTO\r\n"), "ISENTO        ");
        // The literal is split so the digits after \0 are not read as part of an octal escape; the
        // NUL becomes a space, the dot is dropped, and nine characters get five zeros.
        row("IE NUL inside", R::InscricaoEstadual, 14,
            QStringLiteral("12.345\0"
                           "678"),
            "0000012345 678");

        // Date
        row("date null", R::Date, 8, kNull, "18991230");
        row("date QDate", R::Date, 8, QDate(2024, 3, 5), "20240305");
        row("date QDateTime", R::Date, 8, QDateTime(QDate(2024, 3, 31), QTime(10, 0)), "20240331");
        // Text with a date and a time is accepted and the time dropped; a text like the dd/mm/yyyy
        // row in unreadableValues throws instead.
        row("date stand-in text", R::Date, 8, QStringLiteral("2024-03-31 10:00:00"), "20240331");
        row("date stand-in text no time", R::Date, 8, QStringLiteral("2024-12-01"), "20241201");
    }
    void rules()
    {
        QFETCH(int, rule);
        QFETCH(int, width);
        QFETCH(QVariant, value);
        QFETCH(QString, decimalSeparator);
        QFETCH(QString, expected);
        // Only the first character of the column is used as the separator.
        FormatSettings::library().setDecimalSeparator(decimalSeparator.at(0));
        QCOMPARE(field(FieldRule(rule), width, value), expected);
    }

    // A text value is reported as cut when the cut drops more than blanks; a number that
    // loses digits, or a field of another width, does not fit. The text is the rule's
    // either way.
    void cuts_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("misfit");
        using R = FieldRule;
        const auto row = [](const char *name, FieldRule rule, int width, const QVariant &value, const char *expected,
                            bool cut, bool misfit) {
            QTest::newRow(name) << int(rule) << width << value << QString::fromUtf8(expected) << cut << misfit;
        };
        // Cutting digits from a Zn value is reported as misfit, not cut.
        row("Z6 seven digits", R::ZerosCut, 6, QStringLiteral("1234567"), "123456", false, true);
        row("Z6 six digits", R::ZerosCut, 6, QStringLiteral("123456"), "123456", false, false);
        row("Z6 uncut seven digits", R::ZerosUncut, 6, QStringLiteral("1234567"), "1234567", false, true);
        // Trailing CR LF become blanks, which may fall past the width without any report.
        row("Z6 trailing CR LF", R::ZerosCut, 6, QStringLiteral("123456\r\n"), "123456", false, false);
        // Zn keeps punctuation, so an 18-character punctuated value is cut to 14 and reported as
        // misfit.
        row("Z14 punctuated CNPJ", R::ZerosCut, 14, QStringLiteral("12.345.678/0001-95"), "12.345.678/000", false,
            true);
        row("S40 45 characters", R::SpacesCut, 40, QStringLiteral("FRIGORÍFICO E COMÉRCIO DE CARNES SANTA ROSA SA"),
            "FRIGORÍFICO E COMÉRCIO DE CARNES SANTA R", true, false);
        row("S6 blanks past the width", R::SpacesCut, 6, QStringLiteral("4711      "), "4711  ", false, false);
        row("S6 null", R::SpacesCut, 6, kNull, "      ", false, false);
        row("S2 uncut three letters", R::SpacesUncut, 2, QStringLiteral("RSX"), "RSX", false, true);
        // For the InscricaoEstadual rule the same loss of one digit is reported as cut, not
        // misfit.
        row("IE 15 digits", R::InscricaoEstadual, 14, QStringLiteral("123456789012345"), "12345678901234", true, false);
        row("IE 14 digits punctuated", R::InscricaoEstadual, 14, QStringLiteral("12.345.678/901234"), "12345678901234",
            false, false);
        row("IE ISENTO", R::InscricaoEstadual, 14, QStringLiteral(" ISENTO "), "ISENTO        ", false, false);
        row("number6 seven digits", R::Number6, 6, QVariant::fromValue(qlonglong(1234567)), "1234567", false, true);
        row("number6 six digits", R::Number6, 6, QVariant::fromValue(qlonglong(999999)), "999999", false, false);
        // The sign pushes the amount to 16 characters, which counts as misfit even though nothing
        // is lost; negative rates behave alike at 7 characters.
        row("amount negative", R::Amount, 15, -12.5, "-000000000012.50", false, true);
        row("amount one trillion", R::Amount, 15, 1e12, "1000000000000.00", false, true);
        row("amount just below", R::Amount, 15, 999999999999.99, "999999999999.99", false, false);
        row("rate negative", R::Rate, 6, -1.0, "-001.00", false, true);
        // An empty value does not fill AsStored's width of 1, so it is misfit.
        row("as stored empty", R::AsStored, 1, QStringLiteral(""), "", false, true);
        row("as stored one letter", R::AsStored, 1, QStringLiteral("V"), "V", false, false);
    }
    void cuts()
    {
        QFETCH(int, rule);
        QFETCH(int, width);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QFETCH(bool, cut);
        QFETCH(bool, misfit);
        // Both flags start opposite to the expectation, so a report the helper never writes fails
        // the comparison.
        bool reported = !cut;
        bool refused = !misfit;
        QCOMPARE(field(FieldRule(rule), width, value, &reported, &refused), expected);
        QCOMPARE(reported, cut);
        QCOMPARE(refused, misfit);
    }

    void unreadableValues_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("number6 letters") << int(FieldRule::Number6) << QVariant(QStringLiteral("12A"));
        QTest::newRow("amount letters") << int(FieldRule::Amount) << QVariant(QStringLiteral("abc"));
        QTest::newRow("date text") << int(FieldRule::Date) << QVariant(QStringLiteral("31/03/2024"));
    }
    void unreadableValues()
    {
        QFETCH(int, rule);
        QFETCH(QVariant, value);
        // Every row uses width 6; the exception must come out of build, through the helper.
        QVERIFY_THROWS_EXCEPTION(ConversionError, field(FieldRule(rule), 6, value));
    }
};

// A GUI-less main is enough, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
