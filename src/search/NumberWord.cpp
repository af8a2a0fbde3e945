#include "NumberWord.h"

#include "session/TrimmedText.h"

#include <QRegularExpression>

namespace agregar {

bool isNumberValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

QString numberWordRefusal(bool numberField, const QString &operador, const QString &word, CaseMode mode)
{
    if (!numberField || mode != CaseMode::Identico || operador == u"Iniciado" || operador == u"Finalizado"
        || operador == u"Contendo")
        return {};
    // As Predicado puts it in the statement; empty, it is null, which fails nothing.
    const QString trimmed = trimmedOfControls(word).toString();
    // Either decimal separator: the session's own is the database's to choose.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    if (trimmed.isEmpty() || number.match(trimmed).hasMatch())
        return {};
    return QStringLiteral("'%1' não é um número").arg(trimmed);
}

} // namespace agregar
