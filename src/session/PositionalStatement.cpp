/*
 * Builds the text the driver prepares and the values it binds. The callback is called for each
 * named parameter; it appends the value to m_values and returns the placeholder, so values follow
 * placeholder order.
 */
#include "PositionalStatement.h"

#include "NamedParameters.h"
#include "SqlDialect.h"

#include <QDate>

namespace agregar {

PositionalStatement::PositionalStatement(const QString &sql, SqlDialect dialect,
                                         const std::function<QVariant(const QString &)> &valueOf)
{
    m_text = replacePlaceholders(sql, [&](const QString &name) {
        const QVariant value = valueOf(name);
        // A QDate takes the dialect's date form for both the bound value and its placeholder.
        if (value.typeId() == QMetaType::QDate) {
            m_values.append(BoundDate::value(dialect, value.toDate()));
            return BoundDate::Placeholder.text(dialect);
        }
        m_values.append(value);
        return QStringLiteral("?");
    });
}

} // namespace agregar
