#include "ColumnLimits.h"

#include "DecimalNumber.h"
#include "OracleErrors.h"
#include "OracleNumber.h"
#include "SqliteFunctionValues.h"
#include "SqliteStatement.h"
#include "session/Errors.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

const char *const kPrecision = "ORA-01438: value larger than specified precision allowed for this column";
const char *const kOverflow = OracleErrors::NumericOverflow;
const char *const kInvalidNumber = OracleErrors::InvalidNumber;
const char *const kNotANumber = "ORA-00932: inconsistent datatypes: expected NUMBER got BLOB";

// The value of a NUMBER column as a decimal; sets the error and returns nothing when it
// is no number. A null (or Oracle's null, the empty text) is zero, which fits anything.
std::optional<DecimalNumber> numberOf(sqlite3_context *ctx, sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return DecimalNumber();
    case SQLITE_INTEGER:
        return DecimalNumber::fromInt64(sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
        const auto number = DecimalNumber::fromDouble(sqlite3_value_double(value));
        if (!number)
            sqlite3_result_error(ctx, kOverflow, -1);
        return number;
    }
    case SQLITE_TEXT: {
        if (sqlite3_value_bytes(value) == 0)
            return DecimalNumber();
        const auto number = DecimalNumber::parse(textOf(value));
        if (!number)
            sqlite3_result_error(ctx, kInvalidNumber, -1);
        return number;
    }
    default:
        sqlite3_result_error(ctx, kNotANumber, -1);
        return std::nullopt;
    }
}

// standin_number_limit(value, precision, scale): null, or the error Oracle gives for a
// value that a NUMBER(precision, scale) column cannot hold.
void numberLimit(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto number = numberOf(ctx, argv[0]);
    if (!number)
        return;
    const int precision = sqlite3_value_int(argv[1]);
    const int scale = sqlite3_value_int(argv[2]);
    if (number->roundedToScale(scale).integerDigits() > precision - scale) {
        sqlite3_result_error(ctx, kPrecision, -1);
        return;
    }
    sqlite3_result_null(ctx);
}

// standin_number_rounded(value, scale): the value as a NUMBER column of that scale
// stores it; the value itself when rounding leaves it as it is (or it is no number,
// which the limit refuses).
void numberRounded(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    const int scale = sqlite3_value_int(argv[1]);
    std::optional<DecimalNumber> number;
    if (type == SQLITE_FLOAT)
        number = DecimalNumber::fromDouble(sqlite3_value_double(argv[0]));
    else if (type == SQLITE_TEXT)
        number = DecimalNumber::parse(textOf(argv[0]));
    else if (type == SQLITE_INTEGER && scale < 0)
        number = DecimalNumber::fromInt64(sqlite3_value_int64(argv[0]));
    const std::optional<DecimalNumber> rounded = number ? std::optional(number->roundedToScale(scale)) : std::nullopt;
    if (!rounded || *rounded == *number) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    if (const auto whole = rounded->toInt64())
        sqlite3_result_int64(ctx, *whole);
    else
        sqlite3_result_double(ctx, rounded->toDouble());
}

// Characters of UTF-8 text: every byte but the continuation bytes starts one.
qint64 characters(const unsigned char *text, int bytes)
{
    qint64 count = 0;
    for (int i = 0; i < bytes; ++i)
        count += (text[i] & 0xC0) != 0x80;
    return count;
}

// standin_varchar2_limit(value, length, column): null, or Oracle's error naming the
// column ("SCHEMA"."TABLE"."COLUMN") when the value has more characters than length.
void varchar2Limit(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 actual = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        actual = sqlite3_value_bytes(argv[0]);
    } else if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const unsigned char *text = sqlite3_value_text(argv[0]);
        actual = characters(text, sqlite3_value_bytes(argv[0]));
    }
    const qint64 maximum = sqlite3_value_int64(argv[1]);
    if (actual <= maximum) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString message = QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                                .arg(textOf(argv[2]))
                                .arg(actual)
                                .arg(maximum);
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), static_cast<int>(utf8.size()));
}

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

void add(sqlite3 *db, const char *name, int argc, Function function)
{
    // Innocuous: triggers may call them whatever the schema's trust.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(db, name, argc, flags, nullptr, function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

QString identifier(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString literal(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

struct LimitedColumn
{
    QString name;
    ColumnType type;
};

struct Table
{
    QString name;
    QString sql;
};

QList<Table> tablesOf(sqlite3 *db, const QString &schema)
{
    QList<Table> tables;
    SqliteStatement list(
        db,
        QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'table'").arg(identifier(schema)).toUtf8());
    while (list.step()) {
        const Table table{list.text(0), list.text(1)};
        // SQLite's own tables and virtual tables take no triggers.
        if (!table.name.startsWith(QStringLiteral("sqlite_"))
            && !table.sql.trimmed().startsWith(QStringLiteral("CREATE VIRTUAL"), Qt::CaseInsensitive))
            tables.append(table);
    }
    return tables;
}

QList<LimitedColumn> limitedColumns(sqlite3 *db, const QString &schema, const QString &table)
{
    QList<LimitedColumn> columns;
    SqliteStatement info(db, "SELECT name, type FROM pragma_table_info(?1, ?2)");
    info.bind(1, table);
    info.bind(2, schema);
    while (info.step()) {
        const ColumnType type = ColumnType::fromDeclared(info.text(1));
        if (type.kind != ColumnType::Kind::Unlimited)
            columns.append({info.text(0), type});
    }
    return columns;
}

// The check of one column's new value; on an update only a value that changes is
// looked at, as a row that Oracle holds already fits.
QString check(const QString &schema, const QString &table, const LimitedColumn &column, bool update)
{
    const QString value = QStringLiteral("NEW.") + identifier(column.name);
    QString call;
    if (column.type.kind == ColumnType::Kind::Number) {
        call = QStringLiteral("standin_number_limit(%1, %2, %3)")
                   .arg(value)
                   .arg(column.type.precision)
                   .arg(column.type.scale);
    } else {
        const QString label =
            QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(schema.toUpper(), table.toUpper(), column.name.toUpper());
        call =
            QStringLiteral("standin_varchar2_limit(%1, %2, %3)").arg(value).arg(column.type.length).arg(literal(label));
    }
    if (!update)
        return call;
    return QStringLiteral("CASE WHEN %1 IS NOT OLD.%2 THEN %3 END").arg(value, identifier(column.name), call);
}

QString triggersOf(const QString &schema, const Table &table, const QList<LimitedColumn> &columns, bool canRound)
{
    const QString on = identifier(schema) + u'.' + identifier(table.name);
    const auto name = [&](const char *what) {
        return identifier(QStringLiteral("standin_limits_%1_%2_%3").arg(schema, table.name, QLatin1String(what)));
    };
    QStringList inserted;
    QStringList updated;
    QStringList names;
    QStringList unrounded;
    QStringList rounding;
    for (const LimitedColumn &column : columns) {
        inserted.append(check(schema, table.name, column, false));
        updated.append(check(schema, table.name, column, true));
        names.append(identifier(column.name));
        if (column.type.kind == ColumnType::Kind::Number) {
            const QString rounded =
                QStringLiteral("standin_number_rounded(%1, %2)").arg(identifier(column.name)).arg(column.type.scale);
            unrounded.append(QStringLiteral("NEW.%1 IS NOT standin_number_rounded(NEW.%1, %2)")
                                 .arg(identifier(column.name))
                                 .arg(column.type.scale));
            rounding.append(identifier(column.name) + QStringLiteral(" = ") + rounded);
        }
    }
    QString sql =
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 BEGIN SELECT %3; END;\n"
                       "CREATE TEMP TRIGGER IF NOT EXISTS %4 BEFORE UPDATE OF %5 ON %2 BEGIN SELECT %6; END;\n")
            .arg(name("insert"), on, inserted.join(QStringLiteral(", ")), name("update"),
                 names.join(QStringLiteral(", ")), updated.join(QStringLiteral(", ")));
    if (rounding.isEmpty() || !canRound)
        return sql;
    // A trigger cannot change the row being written, so a value with more decimals than
    // its column's scale is rounded by an update of the row just written. That update
    // names its table without the schema (as SQLite requires inside a trigger), so only
    // a table whose name is the first of its kind in the search order is rounded.
    const QString when = unrounded.join(QStringLiteral(" OR "));
    const QString body = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = NEW.rowid;")
                             .arg(identifier(table.name), rounding.join(QStringLiteral(", ")));
    sql += QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4 END;\n"
                          "CREATE TEMP TRIGGER IF NOT EXISTS %5 AFTER UPDATE OF %6 ON %2 WHEN %3 BEGIN %4 END;\n")
               .arg(name("round_insert"), on, when, body, name("round_update"), names.join(QStringLiteral(", ")));
    return sql;
}

bool hasRowid(const Table &table)
{
    return !table.sql.contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive);
}

} // namespace

ColumnType ColumnType::fromDeclared(QStringView declared)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*NUMBER\s*\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\)\s*$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression varchar2(
        QStringLiteral(R"(^\s*VARCHAR2\s*\(\s*(\d+)(?:\s+(?:BYTE|CHAR))?\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    ColumnType type;
    if (const QRegularExpressionMatch m = number.match(declared.toString()); m.hasMatch()) {
        type.kind = Kind::Number;
        type.precision = m.capturedView(1).toInt();
        type.scale = m.hasCaptured(2) ? m.capturedView(2).toInt() : 0;
    } else if (const QRegularExpressionMatch m = varchar2.match(declared.toString()); m.hasMatch()) {
        type.kind = Kind::Varchar2;
        type.length = m.capturedView(1).toInt();
    }
    return type;
}

void ColumnLimits::installOn(sqlite3 *db, const QStringList &schemas)
{
    add(db, "standin_number_limit", 3, numberLimit);
    add(db, "standin_number_rounded", 2, numberRounded);
    add(db, "standin_varchar2_limit", 3, varchar2Limit);

    // The tables an unqualified name finds first: temp's, then main's, then each
    // attached schema's in turn.
    QSet<QString> earlier;
    for (const QString &schema : {QStringLiteral("temp"), QStringLiteral("main")}) {
        for (const Table &table : tablesOf(db, schema))
            earlier.insert(table.name.toLower());
    }
    QString sql;
    for (const QString &schema : schemas) {
        const QList<Table> tables = tablesOf(db, schema);
        for (const Table &table : tables) {
            const QList<LimitedColumn> columns = limitedColumns(db, schema, table.name);
            if (!columns.isEmpty())
                sql += triggersOf(schema, table, columns, hasRowid(table) && !earlier.contains(table.name.toLower()));
        }
        for (const Table &table : tables)
            earlier.insert(table.name.toLower());
    }
    // One transaction of the temporary schema for them all.
    SqliteStatement::exec(db, QStringLiteral("SAVEPOINT standin_limits"));
    try {
        SqliteStatement::exec(db, sql);
    } catch (...) {
        SqliteStatement::exec(db, QStringLiteral("ROLLBACK TO standin_limits; RELEASE standin_limits"));
        throw;
    }
    SqliteStatement::exec(db, QStringLiteral("RELEASE standin_limits"));
}

} // namespace agregar::standin
