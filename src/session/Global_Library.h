#pragma once

#include "SqlDialect.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace agregar {

class ConnectionBlock;

// The library's data module: the one database connection on which every statement of
// the library runs, the set-up of a freshly opened session (application role,
// national-language parameters, current company) and the change of company.
class TGlobal_Library : public QObject
{
    Q_OBJECT

public:
    // The run-time parameters of DBXConnection, filled from the host's connection block.
    struct ConnectionParams
    {
        QString database; // "sqlite:PATH" for the stand-in, else an Oracle connect identifier
        QString userName;
        QString password;
        std::optional<QString> defaultCompany; // absent: no "DEFAULT COMPANY" parameter

        bool operator==(const ConnectionParams &) const = default;
    };

    explicit TGlobal_Library(QObject *parent = nullptr);
    ~TGlobal_Library() override;

    // Sets the parameters as the host's DBSyncXE does (an empty "DEFAULT COMPANY"
    // removes that parameter). An open connection whose parameters change is closed, so
    // that the next open() connects with them; the same parameters leave it alone.
    void setParams(const ConnectionBlock &block);
    void setParams(const ConnectionParams &params);
    const ConnectionParams &params() const { return m_params; }

    // Opens DBXConnection and runs DBXConnectionAfterConnect; nothing when already open.
    // A refused login leaves it closed; a failing set-up step leaves it open.
    void open();
    void close();
    bool connected() const;

    QSqlDatabase DBXConnection() const;
    // The dialect of the open connection.
    SqlDialect dialect() const;

    // Makes codigo_empresa the session's current company; a value that is no finite whole
    // number in the range of a company code is refused before the database.
    void SetEmpresa(double codigo_empresa);

private:
    void DBXConnectionAfterConnect();

    QString m_connectionName;
    ConnectionParams m_params;
    QString m_lastOpenFailure; // the database's message when the last open() failed
};

// The library-wide data module; null before start-up and after LibExit.
extern TGlobal_Library *Global_Library;

} // namespace agregar
