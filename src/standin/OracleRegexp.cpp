#include "OracleRegexp.h"

#include "OracleNumber.h"
#include "SqliteFunctionValues.h"
#include "session/Errors.h"

#include <QRegularExpression>

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace agregar::standin {

namespace {

const char *const kBadPattern = "ORA-12722: regular expression internal error";
const char *const kBadMatchParameter = "ORA-01760: illegal argument for function";

bool isOracleNull(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

// Oracle's match parameter; a later letter wins over an earlier one (i against c).
std::optional<QRegularExpression::PatternOptions> optionsOf(const QString &letters)
{
    QRegularExpression::PatternOptions options;
    for (const QChar letter : letters) {
        switch (letter.unicode()) {
        case u'i':
            options |= QRegularExpression::CaseInsensitiveOption;
            break;
        case u'c':
            options &= ~QRegularExpression::PatternOptions(QRegularExpression::CaseInsensitiveOption);
            break;
        case u'n':
            options |= QRegularExpression::DotMatchesEverythingOption;
            break;
        case u'm':
            options |= QRegularExpression::MultilineOption;
            break;
        case u'x':
            options |= QRegularExpression::ExtendedPatternSyntaxOption;
            break;
        default:
            return std::nullopt;
        }
    }
    return options;
}

// Oracle's "$" without the m letter ends the text only; Qt's would also stand before a
// last line feed, so every "$" outside brackets becomes one that a line feed may not follow.
QString oracleEnds(const QString &pattern)
{
    QString out;
    bool inBrackets = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
            continue;
        }
        if (inBrackets) {
            // "]" right after "[" or "[^" is a member, not the end.
            const bool first = pattern[i - 1] == u'[' || (pattern[i - 1] == u'^' && i >= 2 && pattern[i - 2] == u'[');
            if (c == u']' && !first)
                inBrackets = false;
        } else if (c == u'[') {
            inBrackets = true;
        } else if (c == u'$') {
            out += QStringLiteral("(?!\\n)$");
            continue;
        }
        out += c;
    }
    return out;
}

void deleteExpression(void *expression)
{
    delete static_cast<QRegularExpression *>(expression);
}

void regexpLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]) || isOracleNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool ownOptions = argc > 2 && !isOracleNull(argv[2]);
    // Without options the compiled pattern is kept for the statement's later rows while
    // the pattern argument stays the same (a literal, as the library writes it).
    if (!ownOptions) {
        if (const auto *cached = static_cast<const QRegularExpression *>(sqlite3_get_auxdata(ctx, 1))) {
            sqlite3_result_int(ctx, cached->match(displayText(argv[0])).hasMatch() ? 1 : 0);
            return;
        }
    }
    const auto options = ownOptions ? optionsOf(textOf(argv[2])) : QRegularExpression::PatternOptions();
    if (!options) {
        sqlite3_result_error(ctx, kBadMatchParameter, -1);
        return;
    }
    const QString pattern = textOf(argv[1]);
    auto expression = std::make_unique<QRegularExpression>(
        options->testFlag(QRegularExpression::MultilineOption) ? pattern : oracleEnds(pattern), *options);
    if (!expression->isValid()) {
        sqlite3_result_error(ctx, kBadPattern, -1);
        return;
    }
    sqlite3_result_int(ctx, expression->match(displayText(argv[0])).hasMatch() ? 1 : 0);
    // SQLite owns it from here, and may free it at once.
    if (!ownOptions)
        sqlite3_set_auxdata(ctx, 1, expression.release(), deleteExpression);
}

} // namespace

void OracleRegexp::registerOn(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const int argc : {2, 3}) {
        if (sqlite3_create_function_v2(db, "regexp_like", argc, flags, nullptr, regexpLike, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

} // namespace agregar::standin
