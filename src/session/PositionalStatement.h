#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace agregar {

enum class SqlDialect;

// A statement with named parameters (":name") in the form the driver prepares: each
// name replaced by a placeholder, and the values listed in the placeholders' order.
// Literals, quoted names, comments, ":=" and "::" are left alone. A QDate value is a
// date without time and takes the dialect's date form (BoundDate); any other value goes
// to the driver as it is.
class PositionalStatement
{
public:
    // valueOf gives the value bound to a name (lower case); an invalid QVariant binds null.
    PositionalStatement(const QString &sql, SqlDialect dialect,
                        const std::function<QVariant(const QString &name)> &valueOf);

    const QString &text() const { return m_text; }
    const QVariantList &values() const { return m_values; }

private:
    QString m_text;
    QVariantList m_values;
};

} // namespace agregar
