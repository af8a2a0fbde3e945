#include "AgregarCodeValue.h"

#include <QRegularExpression>

namespace agregar {

bool isNotANumber(const QVariant &codigoAgregar)
{
    if (codigoAgregar.isNull() || codigoAgregar.metaType().id() != QMetaType::QString)
        return false;
    // to_number's text: blanks around, a sign, digits with one decimal mark (either, as
    // the session's national settings may have it), an exponent.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+[.,]?\d*|[.,]\d+)([eE][+-]?\d+)?\s*$)"));
    const QString text = codigoAgregar.toString();
    return !text.isEmpty() && !number.match(text).hasMatch();
}

} // namespace agregar
