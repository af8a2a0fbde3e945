#include "OracleFunctions.h"

#include "DecimalNumber.h"
#include "OracleErrors.h"
#include "OracleNumber.h"
#include "OracleRegexp.h"
#include "OracleSum.h"
#include "SqliteFunctionValues.h"
#include "session/Errors.h"

#include <limits>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

const char *const kInvalidNumber = OracleErrors::InvalidNumber;
const char *const kInvalidFormat = "ORA-01481: invalid number format model";
const char *const kNotEnoughArguments = "ORA-00938: not enough arguments for function";
const char *const kNumericOverflow = OracleErrors::NumericOverflow;

// Digits before the point of the largest NUMBER (below 10^126).
constexpr int kIntegerPlaces = 126;

void resultNumber(sqlite3_context *ctx, const OracleNumber::Value &value)
{
    if (const auto *whole = std::get_if<qint64>(&value))
        sqlite3_result_int64(ctx, *whole);
    else
        sqlite3_result_double(ctx, std::get<double>(value));
}

// Oracle has no empty text: '' is null.
bool isOracleNull(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

bool isNumeric(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A value read as a number, as Oracle converts text implicitly; nullopt when it is none.
std::optional<OracleNumber::Value> numberOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return OracleNumber::Value(static_cast<qint64>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return OracleNumber::normalize(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return OracleNumber::parse(textOf(value));
    default:
        return std::nullopt;
    }
}

double asDouble(const OracleNumber::Value &value)
{
    if (const auto *whole = std::get_if<qint64>(&value))
        return static_cast<double>(*whole);
    return std::get<double>(value);
}

bool sameNumber(const OracleNumber::Value &a, const OracleNumber::Value &b)
{
    const auto *ia = std::get_if<qint64>(&a);
    const auto *ib = std::get_if<qint64>(&b);
    if (ia && ib)
        return *ia == *ib;
    return asDouble(a) == asDouble(b);
}

// decode(expr, search1, result1, ..., [default]). A null expr matches a null search.
// The first search value decides the comparison: numeric when it is a number (text
// is then converted, and must be a number), else text.
void decode(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 3) {
        sqlite3_result_error(ctx, kNotEnoughArguments, -1);
        return;
    }
    sqlite3_value *expr = argv[0];
    const bool numeric = isOracleNull(argv[1]) ? isNumeric(expr) : isNumeric(argv[1]);
    std::optional<OracleNumber::Value> exprNumber;
    QString exprText;
    const bool exprNull = isOracleNull(expr);
    if (!exprNull) {
        if (numeric) {
            exprNumber = numberOf(expr);
            if (!exprNumber) {
                sqlite3_result_error(ctx, kInvalidNumber, -1);
                return;
            }
        } else {
            exprText = displayText(expr);
        }
    }
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        sqlite3_value *search = argv[i];
        bool match = false;
        if (isOracleNull(search)) {
            match = exprNull;
        } else if (!exprNull) {
            if (numeric) {
                const auto searchNumber = numberOf(search);
                if (!searchNumber) {
                    sqlite3_result_error(ctx, kInvalidNumber, -1);
                    return;
                }
                match = sameNumber(*exprNumber, *searchNumber);
            } else {
                match = exprText == displayText(search);
            }
        }
        if (match) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]); // the default
    else
        sqlite3_result_null(ctx);
}

void nvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isOracleNull(argv[0]) ? argv[1] : argv[0]);
}

// Oracle's NUMBER keeps 38 digits, SQLite holds 64-bit integers and doubles. A value
// above the largest 64-bit integer (a code of 19 or 20 digits) would lose its last
// digits in a double, and neighbours would swap in a sort; it comes back as text that
// sorts by value instead: SQLite puts every text after every number, and texts with the
// integer part right-aligned in the 126 places of any NUMBER order as their values do.
// Such a text still reads as a number where one is expected (to_number, sum, decode).
void toNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        const auto number = numberOf(argv[0]);
        if (!number) {
            sqlite3_result_error(ctx, kInvalidNumber, -1);
            return;
        }
        resultNumber(ctx, *number);
        return;
    }
    const auto number = DecimalNumber::parse(textOf(argv[0]));
    if (!number) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return;
    }
    if (const auto whole = number->toInt64()) {
        sqlite3_result_int64(ctx, *whole);
        return;
    }
    const int integerDigits = number->integerDigits();
    if (integerDigits > kIntegerPlaces) {
        sqlite3_result_error(ctx, kNumericOverflow, -1);
        return;
    }
    if (number->isAbove(std::numeric_limits<qint64>::max())) {
        resultText(ctx, QString(kIntegerPlaces - integerDigits, u' ') + number->toText());
        return;
    }
    resultNumber(ctx, OracleNumber::normalize(number->toDouble()));
}

void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
            sqlite3_result_error(ctx, OracleErrors::InconsistentDatatypes, -1);
            return;
        }
        resultText(ctx, displayText(argv[0]));
        return;
    }
    const auto number = numberOf(argv[0]);
    if (!number) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return;
    }
    const auto text = OracleNumber::toText(asDouble(*number), textOf(argv[1]));
    if (!text) {
        sqlite3_result_error(ctx, kInvalidFormat, -1);
        return;
    }
    resultText(ctx, *text);
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textOf(argv[0]).toLower());
}

// Oracle's ||, which the stand-in's statements call by this name: a null operand adds
// nothing, numbers join as TO_CHAR prints them, and a join of nothing but nulls is null.
void concat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString out;
    for (int i = 0; i < argc; ++i) {
        if (!isOracleNull(argv[i]))
            out += displayText(argv[i]);
    }
    if (out.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, out);
}

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

void add(sqlite3 *db, const char *name, int argc, Function function)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(db, name, argc, flags, nullptr, function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void OracleFunctions::registerOn(sqlite3 *db)
{
    add(db, "decode", -1, decode);
    add(db, "nvl", 2, nvl);
    add(db, "to_number", 1, toNumber);
    add(db, "to_char", 1, toChar);
    add(db, "to_char", 2, toChar);
    add(db, "upper", 1, upper);
    add(db, "lower", 1, lower);
    add(db, "standin_concat", -1, concat);
    OracleSum::registerOn(db);
    OracleRegexp::registerOn(db);
}

} // namespace agregar::standin
