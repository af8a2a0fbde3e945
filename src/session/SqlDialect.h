#pragma once

#include <QString>
#include <QVariant>

class QDate;

namespace agregar {

// Which server a connection speaks to: the host's Oracle database, or the SQLite
// stand-in that plays it here.
enum class SqlDialect { Oracle, Standin };

// A host call, or the form of a bound value, whose text cannot be shared by both
// servers: Oracle's text exactly as the host knows it, and the stand-in's equivalent
// beside it. Every other statement of the library is one text that both run with the
// same result.
struct DialectText
{
    const char16_t *oracle;
    const char16_t *standin;

    QString text(SqlDialect dialect) const
    {
        return QString::fromUtf16(dialect == SqlDialect::Oracle ? oracle : standin);
    }
};

namespace HostCall {
// The SET ROLE statement for the application role; the password is appended.
extern const DialectText SetRolePrefix;
extern const DialectText SetRoleSuffix;
extern const DialectText SetNlsParameters;
extern const DialectText SetEmpresa;       // binds :empresa
extern const DialectText GetEmpresa;       // an expression, usable inside SQL
extern const DialectText EmpresaAtual;     // the same, as the current-company routine writes it
extern const DialectText PermissaoEmpresa; // prefix of a call; "(codigo_empresa)" follows
extern const DialectText DeleteClausulaIn; // binds :Chave

// The SET ROLE text for password; throws DatabaseError without echoing the password
// when Oracle would not read it unquoted as a password of upper-case letters and digits
// (one that starts with a digit, or a reserved word such as SELECT).
QString setRole(SqlDialect dialect, const QString &password);
} // namespace HostCall

// A date without time bound to a statement (the period's first and last day). Qt's
// Oracle driver would send a QDate as a TIMESTAMP WITH TIME ZONE in the workstation's
// offset, which moves the day through the session's time zone and leaves the DATE
// column's index unused; so the date travels as plain "YYYY-MM-DD" text that Oracle
// reads with a fixed mask into a DATE at midnight. The stand-in stores dates as text.
namespace BoundDate {
extern const DialectText Placeholder; // where the parameter's name stood
// The value bound at that placeholder, made of the date's own year, month and day (no
// time zone takes part); a null date binds null.
QVariant value(SqlDialect dialect, const QDate &date);
} // namespace BoundDate

} // namespace agregar
