#include "OracleSum.h"

#include "DecimalNumber.h"
#include "OracleErrors.h"
#include "SqliteFunctionValues.h"
#include "session/Errors.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

// SQLite's aggregate memory is raw bytes aligned for 8 bytes only, so the running total
// is copied in and out as bytes: it needs no construction there and no more alignment.
struct SumState
{
    unsigned char total[sizeof(DecimalNumber)];
    qint64 count; // values in the sum (a window takes them out again)
};

DecimalNumber totalOf(const SumState &state)
{
    DecimalNumber total;
    if (state.count != 0)
        std::memcpy(static_cast<void *>(&total), state.total, sizeof total);
    return total;
}

void store(SumState &state, const DecimalNumber &total)
{
    std::memcpy(state.total, static_cast<const void *>(&total), sizeof total);
}

// The value as a decimal; nullopt for null, false after reporting an error.
bool valueOf(sqlite3_context *ctx, sqlite3_value *value, std::optional<DecimalNumber> &out)
{
    out.reset();
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        out = DecimalNumber::fromInt64(sqlite3_value_int64(value));
        return true;
    case SQLITE_FLOAT:
        out = DecimalNumber::fromDouble(sqlite3_value_double(value));
        if (!out)
            sqlite3_result_error(ctx, OracleErrors::NumericOverflow, -1);
        return out.has_value();
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(value) == 0) // Oracle has no empty text: '' is null
            return true;
        out = DecimalNumber::parse(textOf(value));
        if (!out)
            sqlite3_result_error(ctx, OracleErrors::InvalidNumber, -1);
        return out.has_value();
    default:
        sqlite3_result_error(ctx, OracleErrors::InconsistentDatatypes, -1);
        return false;
    }
}

void add(sqlite3_context *ctx, sqlite3_value *arg, bool inverse)
{
    auto *state = static_cast<SumState *>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!state) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    std::optional<DecimalNumber> value;
    if (!valueOf(ctx, arg, value) || !value)
        return;
    const DecimalNumber total = totalOf(*state) + (inverse ? -*value : *value);
    store(*state, total);
    state->count += inverse ? -1 : 1;
}

void step(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    add(ctx, argv[0], false);
}

void inverse(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    add(ctx, argv[0], true);
}

void value(sqlite3_context *ctx)
{
    const auto *state = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || state->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const DecimalNumber total = totalOf(*state);
    if (const auto whole = total.toInt64()) {
        sqlite3_result_int64(ctx, *whole);
        return;
    }
    const double nearest = total.toDouble();
    if (!std::isfinite(nearest)) {
        sqlite3_result_error(ctx, OracleErrors::NumericOverflow, -1);
        return;
    }
    sqlite3_result_double(ctx, nearest);
}

} // namespace

void OracleSum::registerOn(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_window_function(db, "sum", 1, flags, nullptr, step, value, value, inverse, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace agregar::standin
