/*
 * Builds the WHERE line of a search from a column, an operator and a word. wordForCase and
 * columnForCase adapt both sides to the case mode. Predicado turns the operator into a LIKE
 * pattern or a plain comparison around the quoted word, and filterLine joins the pieces. Nothing
 * here touches the database: the result is only text for the search statement.
 */
#include "Predicado.h"

#include "SqlQuoting.h"
#include "session/TrimmedText.h"

namespace agregar {

const QStringList &operadores()
{
    // Built once, on the first call. The order fixes the positions that a default operator counts
    // from, so "Contendo" is the third entry and "=" the fourth.
    static const QStringList list{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return list;
}

QString wordForCase(const QString &word, CaseMode mode)
{
    if (mode == CaseMode::Identico)
        return word;
    QString out = word;
    // Only ASCII letters move. With Maiusculas, "ação" becomes "AçãO": the a and the o change, and
    // ç and ã stay as typed.
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (mode == CaseMode::Maiusculas && u >= u'a' && u <= u'z')
            c = QChar(u - u'a' + u'A');
        else if (mode == CaseMode::Minusculas && u >= u'A' && u <= u'Z')
            c = QChar(u - u'A' + u'a');
    }
    return out;
}

QString columnForCase(const QString &field, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Maiusculas:
        return QStringLiteral("Upper(") + quotedIdentifier(field) + u')';
    case CaseMode::Minusculas:
        return QStringLiteral("Lower(") + quotedIdentifier(field) + u')';
    case CaseMode::Identico:
        break;
    }
    return quotedIdentifier(field);
}

QString Predicado(const QString &operador, const QString &valor)
{
    // The word is trimmed before its quotes are doubled. For example, O'Neil becomes O''Neil, and
    // with "Contendo" the predicate reads LIKE '%O''Neil%' followed by one space.
    const QString word = doubledQuotes(trimmedOfControls(valor).toString());
    if (operador == u"Contendo")
        return QStringLiteral("LIKE '%") + word + QStringLiteral("%' ");
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE '") + word + QStringLiteral("%' ");
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE '%") + word + QStringLiteral("' ");
    return operador + QStringLiteral(" '") + word + QStringLiteral("' ");
}

QString filterLine(const QString &field, const QString &operador, const QString &word, CaseMode mode)
{
    // wordForCase runs before Predicado, so only the typed word changes case; the % wildcards that
    // Predicado adds are untouched.
    return QStringLiteral("WHERE ") + columnForCase(field, mode) + u' ' + Predicado(operador, wordForCase(word, mode));
}

} // namespace agregar
