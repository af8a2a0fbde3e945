/*
 * Turns Oracle SQL text into text SQLite reads the same way: each chain of operands joined by ||
 * becomes standin_concat(a, b, ...), and each empty literal '' becomes NULL. tokenize splits the
 * text into spaces and comments, literals, names, placeholders, ||, brackets and single other
 * characters. Rewriter pairs brackets, and CASE with END, then emit copies the tokens, finding
 * chains through chainAt and operandEnd. Each operand is emitted again, so chains inside brackets
 * or call arguments are rewritten too.
 */
#include "StatementRewrite.h"

#include <QList>
#include <QSet>
#include <optional>

namespace agregar::standin::StatementRewrite {

namespace {

enum class Kind { Space, Literal, Name, Placeholder, Concat, Open, Close, Other };

struct Token
{
    Kind kind;
    qsizetype start;
    qsizetype length;
};

bool isWordChar(QChar c)
{
    // Digits and the dot count as word characters, so a number such as 1.5 or a name such as t.col
    // is a single Name token.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'.';
}

// Up to and past the closing quote; a doubled quote stays inside.
qsizetype pastQuoted(const QString &sql, qsizetype i)
{
    const QChar quote = sql[i];
    const qsizetype n = sql.size();
    for (++i; i < n; ++i) {
        if (sql[i] != quote)
            continue;
        // A doubled quote is stepped over as one character of the text; a literal with no closing
        // quote runs to the end of the statement.
        if (i + 1 < n && sql[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return n;
}

QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        qsizetype end = i + 1;
        // Any character not matched below, such as a comma or +, stays a one-character token of
        // kind Other.
        Kind kind = Kind::Other;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (end < n && sql[end].isSpace())
                ++end;
        } else if (c == u'-' && next == u'-') {
            kind = Kind::Space;
            // A line comment stops before its newline, and the newline becomes the next Space
            // token.
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            kind = Kind::Space;
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // A block comment that is never closed takes the rest of the text.
            end = end < 0 ? n : end + 2;
        } else if (c == u'\'') {
            kind = Kind::Literal;
            end = pastQuoted(sql, i);
        } else if (c == u'"' || isWordChar(c)) {
            // A dotted name, quoted parts included (t."Código"), or a number.
            kind = Kind::Name;
            end = i;
            // Quoted parts are read with pastQuoted, so t."a b" stays one token even though it
            // holds a space.
            while (end < n && (sql[end] == u'"' || isWordChar(sql[end])))
                end = sql[end] == u'"' ? pastQuoted(sql, end) : end + 1;
        } else if (c == u'|' && next == u'|') {
            kind = Kind::Concat;
            end = i + 2;
        } else if (c == u'?') {
            kind = Kind::Placeholder;
        } else if (c == u'(') {
            kind = Kind::Open;
        } else if (c == u')') {
            kind = Kind::Close;
        }
        tokens.append({kind, i, end - i});
        i = end;
    }
    return tokens;
}

// Words that end or join expressions, and so are never an operand of ||.
bool isNoOperand(const QString &upperWord)
{
    // When one of these words follows ||, the chain ends before it, and a lone first operand
    // leaves that || in the text as written.
    static const QSet<QString> words{
        QStringLiteral("END"),     QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("AND"),     QStringLiteral("OR"),     QStringLiteral("NOT"),  QStringLiteral("IN"),
        QStringLiteral("IS"),      QStringLiteral("LIKE"),   QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("WHEN"),    QStringLiteral("AS"),     QStringLiteral("ON"),   QStringLiteral("BY"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"),
    };
    return words.contains(upperWord);
}

class Rewriter
{
public:
    // m_tokens is declared before m_match, so it is filled before m_match takes its size; each
    // entry starts at -1, which means no partner.
    explicit Rewriter(const QString &sql) : m_sql(sql), m_tokens(tokenize(sql)), m_match(m_tokens.size(), -1)
    {
        matchPairs();
    }

    qsizetype size() const { return m_tokens.size(); }

    // Tokens from..to as SQLite is to read them.
    QString emit(qsizetype from, qsizetype to) const
    {
        QString out;
        for (qsizetype i = from; i < to;) {
            // A chain found at i is emitted whole and i jumps past its last operand; otherwise the
            // token is copied. For example, a || 'x' || f(b) gives standin_concat(a, 'x', f(b))
            // and drops the spaces around ||.
            if (const auto operands = chainAt(i, to)) {
                out += QStringLiteral("standin_concat(");
                for (qsizetype k = 0; k < operands->size(); ++k) {
                    if (k > 0)
                        out += QStringLiteral(", ");
                    // Each operand goes through emit again, so an operand (b || c) becomes
                    // (standin_concat(b, c)).
                    out += emit(operands->at(k).first, operands->at(k).second);
                }
                out += u')';
                i = operands->last().second;
                continue;
            }
            out += tokenText(i);
            ++i;
        }
        return out;
    }

private:
    using Range = std::pair<qsizetype, qsizetype>;

    QStringView text(qsizetype i) const { return QStringView(m_sql).mid(m_tokens[i].start, m_tokens[i].length); }
    QString word(qsizetype i) const { return text(i).toString().toUpper(); }

    QString tokenText(qsizetype i) const
    {
        // Only a literal that is exactly '' becomes NULL; 'it''s' stays as it is.
        if (m_tokens[i].kind == Kind::Literal && text(i) == u"''")
            return QStringLiteral("NULL"); // Oracle has no empty text
        return text(i).toString();
    }

    // Each bracket with its partner, each CASE with its END.
    void matchPairs()
    {
        QList<qsizetype> brackets;
        QList<qsizetype> cases;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const Kind kind = m_tokens[i].kind;
            if (kind == Kind::Open) {
                brackets.append(i);
            } else if (kind == Kind::Close && !brackets.isEmpty()) {
                m_match[brackets.takeLast()] = i;
            } else if (kind == Kind::Name) {
                const QString w = word(i);
                if (w == u"CASE")
                    cases.append(i);
                else if (w == u"END" && !cases.isEmpty())
                    m_match[cases.takeLast()] = i;
            }
        }
    }

    qsizetype skipSpace(qsizetype i, qsizetype to) const
    {
        while (i < to && m_tokens[i].kind == Kind::Space)
            ++i;
        return i;
    }

    std::optional<qsizetype> pastPartner(qsizetype i, qsizetype to) const
    {
        // With no partner, or with a partner at or past to, the group is no operand, and any chain
        // starting there stays as written.
        if (m_match[i] < 0 || m_match[i] >= to)
            return std::nullopt;
        return m_match[i] + 1;
    }

    // The end (exclusive) of the operand that starts at token i, if one does.
    std::optional<qsizetype> operandEnd(qsizetype i, qsizetype to) const
    {
        if (i >= to)
            return std::nullopt;
        switch (m_tokens[i].kind) {
        case Kind::Literal:
        case Kind::Placeholder:
            return i + 1;
        case Kind::Open:
            return pastPartner(i, to);
        case Kind::Name: {
            const QString w = word(i);
            if (w == u"CASE")
                return pastPartner(i, to);
            if (isNoOperand(w))
                return std::nullopt;
            const qsizetype call = skipSpace(i + 1, to);
            // A name followed by a bracket, even after spaces, is a call, and the operand runs
            // through the closing bracket, as in nvl(a, 'x').
            if (call < to && m_tokens[call].kind == Kind::Open)
                return pastPartner(call, to);
            // Only single tokens and bracketed groups are operands, so a + b || c becomes a +
            // standin_concat(b, c).
            return i + 1;
        }
        default:
            return std::nullopt;
        }
    }

    // The operands of the chain that starts at token i, when two or more are joined by ||.
    std::optional<QList<Range>> chainAt(qsizetype i, qsizetype to) const
    {
        const auto first = operandEnd(i, to);
        if (!first)
            return std::nullopt;
        QList<Range> operands{{i, *first}};
        // Spaces on both sides of each || are skipped. The loop stops at the first token that is
        // not ||, or at a || with no operand after it.
        for (qsizetype op = skipSpace(*first, to); op < to && m_tokens[op].kind == Kind::Concat;) {
            const qsizetype start = skipSpace(op + 1, to);
            const auto end = operandEnd(start, to);
            if (!end)
                break;
            operands.append({start, *end});
            op = skipSpace(*end, to);
        }
        // One operand is no chain, so 'a' || with nothing after it stays as written.
        if (operands.size() < 2)
            return std::nullopt;
        return operands;
    }

    // This member is a reference, so the Rewriter must not outlive the text it was built on; the
    // local one in forSqlite does not.
    const QString &m_sql;
    QList<Token> m_tokens;
    QList<qsizetype> m_match;
};

} // namespace

QString forSqlite(const QString &oracleSql)
{
    // The quick test also matches the '' inside 'it''s'; the full pass then leaves such literals
    // unchanged.
    if (!oracleSql.contains(QStringLiteral("||")) && !oracleSql.contains(QStringLiteral("''")))
        return oracleSql;
    const Rewriter rewriter(oracleSql);
    return rewriter.emit(0, rewriter.size());
}

} // namespace agregar::standin::StatementRewrite
