/*
 * Keeps the library's single database session: parameters taken from the host's block, opening
 * through the server kind picked from the server name, the set-up statements run on each fresh
 * connection, and switching the company. All methods share the connection name fixed at
 * construction, the stored parameters and the last open failure. setParams comes before open();
 * DBXConnection, dialect and SetEmpresa need an open connection and throw DatabaseError without
 * one.
 */
#include "Global_Library.h"

#include "ConnectionBlock.h"
#include "Errors.h"
#include "FormatSettings.h"
#include "InstallationSettings.h"
#include "Query.h"
#include "ServerKinds.h"
#include "ShownPath.h"

#include <QDir>
#include <QSqlError>
#include <cmath>
#include <limits>

namespace agregar {

// Set and cleared by LibraryState; code that reaches the data module through it must run between
// LibraryState::create and release.
TGlobal_Library *Global_Library = nullptr;

// The object's address makes the connection name unique, so two instances never share one
// QSqlDatabase entry.
TGlobal_Library::TGlobal_Library(QObject *parent)
    : QObject(parent),
      m_connectionName(QStringLiteral("agregar-DBXConnection-%1").arg(reinterpret_cast<quintptr>(this)))
{
}

TGlobal_Library::~TGlobal_Library()
{
    // The connection is closed before its entry is removed; removal is skipped when open() never
    // added one.
    close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TGlobal_Library::setParams(const ConnectionBlock &block)
{
    ConnectionParams params;
    params.database = block.value(QStringLiteral("SERVER NAME"));
    params.userName = block.value(QStringLiteral("USER NAME"));
    params.password = block.value(QStringLiteral("PASSWORD"));
    const QString company = block.value(QStringLiteral("DEFAULT COMPANY"));
    // An empty value leaves defaultCompany unset, so the set-up after connecting binds company 0.
    if (!company.isEmpty())
        params.defaultCompany = company;
    setParams(params);
}

void TGlobal_Library::setParams(const ConnectionParams &params)
{
    // A host that switches databases hands over new settings while connected.
    if (connected() && !(params == m_params))
        close();
    m_params = params;
}

QSqlDatabase TGlobal_Library::DBXConnection() const
{
    // A connection that failed to open is no connection either: its statements would
    // fail with no message at all.
    if (!connected()) {
        QString message = QStringLiteral("Não há conexão com o banco de dados.");
        if (!m_lastOpenFailure.isEmpty())
            message += QStringLiteral(" A última conexão falhou: %1").arg(m_lastOpenFailure);
        throw DatabaseError(message);
    }
    return QSqlDatabase::database(m_connectionName, false);
}

bool TGlobal_Library::connected() const
{
    // Both checks are needed: a name that was never added, or one whose open failed or that was
    // closed, counts as not connected.
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void TGlobal_Library::open()
{
    if (connected())
        return;
    // An entry left closed by close() or by a failed open is dropped, so the server kind can add a
    // fresh one under the same name.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
    try {
        // The server kind is chosen from the server name, and the name it receives lacks that
        // kind's prefix.
        const ServerKind &kind = ServerKinds::forServerName(m_params.database);
        kind.open(m_connectionName, m_params.database.mid(kind.prefix.size()), m_params.userName, m_params.password);
    } catch (const Error &e) {
        // Only the library's Error is recorded for DBXConnection's message; the exception still
        // reaches the caller.
        m_lastOpenFailure = e.message();
        throw;
    }
    // Cleared before set-up, so a set-up step that fails leaves no stale login message behind.
    m_lastOpenFailure.clear();
    DBXConnectionAfterConnect();
}

SqlDialect TGlobal_Library::dialect() const
{
    // Goes through DBXConnection, so it throws the same DatabaseError when not connected.
    return ServerKinds::dialectOf(DBXConnection());
}

void TGlobal_Library::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
}

void TGlobal_Library::DBXConnectionAfterConnect()
{
    Query query(DBXConnection());
    const QString rolePassword = InstallationSettings::rolePassword();
    // The role password is checked before any statement runs, so a missing setting sends nothing
    // to the database.
    if (rolePassword.isEmpty())
        throw DatabaseError(QStringLiteral("A senha do papel da instalação não está definida: falta \"password=\" na"
                                           " seção [role] do arquivo de configurações %1.")
                                .arg(shownPath(InstallationSettings::filePath())));
    // The role is set first, then the national-language parameters, then the company, all on the
    // same query object.
    query.setSql(HostCall::setRole(dialect(), rolePassword));
    query.execSql();

    query.setSql(HostCall::SetNlsParameters.text(dialect()));
    query.execSql();

    query.setSql(HostCall::SetEmpresa.text(dialect()));
    double company = 0;
    if (m_params.defaultCompany) {
        try {
            // Converted with the library's format settings, so a code such as "12" gives 12.0; a
            // text that does not convert leaves company 0.
            company = FormatSettings::library().toDouble(*m_params.defaultCompany);
        } catch (const ConversionError &) {
            company = 0; // not a number: the session gets company 0, no error
        }
    }
    query.bindFloat(QStringLiteral("empresa"), company);
    query.execSql();
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    // Checked before DBXConnection, so a bad code is refused even with no connection: 12.5, NaN
    // and 3e9 all throw ConversionError, while -7 and 2147483647 pass.
    if (!std::isfinite(codigo_empresa) || std::trunc(codigo_empresa) != codigo_empresa
        || codigo_empresa < std::numeric_limits<qint32>::min() || codigo_empresa > std::numeric_limits<qint32>::max())
        throw ConversionError(QStringLiteral("%1 não é um código de empresa.").arg(codigo_empresa));
    Query query(DBXConnection());
    query.setSql(HostCall::SetEmpresa.text(dialect()));
    query.bindFloat(QStringLiteral("empresa"), codigo_empresa);
    query.execSql();
}

} // namespace agregar
