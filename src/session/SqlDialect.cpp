#include "SqlDialect.h"

#include "Errors.h"
#include "OracleReservedWords.h"

#include <QDate>
#include <QRegularExpression>

namespace agregar::HostCall {

// Stand-in functions are registered by the stand-in on every connection.
const DialectText SetRolePrefix{u"SET ROLE VANTO_USER IDENTIFIED BY ", u"SELECT standin_set_role('VANTO_USER', '"};
const DialectText SetRoleSuffix{u"", u"')"};
const DialectText SetNlsParameters{u"BEGIN VANTO.SET_NLS_PARAMETERS; END;", u"SELECT vanto_set_nls_parameters()"};
const DialectText SetEmpresa{u"BEGIN VANTO.PKG_VANTO.SET_EMPRESA(:empresa); END;",
                             u"SELECT pkg_vanto_set_empresa(:empresa)"};
const DialectText GetEmpresa{u"VANTO.PKG_VANTO.GET_EMPRESA", u"pkg_vanto_get_empresa()"};
const DialectText EmpresaAtual{u"VANTO.PKG_VANTO.Get_Empresa", u"pkg_vanto_get_empresa()"};
const DialectText PermissaoEmpresa{u"vanto.permissao_empresa", u"vanto_permissao_empresa"};
const DialectText DeleteClausulaIn{u"DELETE VANTO.CLAUSULA_IN WHERE CHAVE = :Chave",
                                   u"DELETE FROM VANTO.CLAUSULA_IN WHERE CHAVE = :Chave"};

QString setRole(SqlDialect dialect, const QString &password)
{
    // The password is joined into the statement text, so only the characters a role
    // password may hold ever get there; and Oracle reads it unquoted only as a name: it
    // starts with a letter and is none of Oracle's reserved words.
    static const QRegularExpression allowed(QStringLiteral("^[A-Z][A-Z0-9]*$"));
    if (!allowed.match(password).hasMatch() || isOracleReservedWord(password))
        throw DatabaseError(QStringLiteral("A senha do papel da aplicação na configuração da instalação falta ou não é "
                                           "um nome de letras maiúsculas e dígitos que começa por uma letra e não é "
                                           "palavra reservada do Oracle."));
    return SetRolePrefix.text(dialect) + password + SetRoleSuffix.text(dialect);
}

} // namespace agregar::HostCall

namespace agregar::BoundDate {

const DialectText Placeholder{u"to_date(?, 'YYYY-MM-DD')", u"?"};

QVariant value(SqlDialect dialect, const QDate &date)
{
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    return dialect == SqlDialect::Oracle ? day : day + QStringLiteral(" 00:00:00");
}

} // namespace agregar::BoundDate
