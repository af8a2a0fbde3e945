/*
 * Test helper that opens a QSQLITE connection under its own name, prepares it through
 * standin::prepareConnection and, by default, enables the role with the installation's role
 * password. scalar, column and exec prepare a statement, bind values by position and run it,
 * throwing DatabaseError with the database's text on failure. errorOf turns that failure into a
 * returned message instead. A connection that fails while the constructor prepares it is removed
 * before DatabaseError is thrown. Otherwise the destructor closes and removes it.
 */
#pragma once

#include "session/Errors.h"
#include "session/InstallationSettings.h"
#include "session/SqlDialect.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

namespace agregar::test {

// A plain QSQLITE connection to a stand-in, prepared the way the session layer does it,
// with the application role enabled (as the data module's set-up does) unless asked not to.
class StandinSession
{
public:
    enum class Role { Enabled, NotEnabled };

    // Each instance takes the next number from the shared counter, so the first is named
    // "standin-test-1", the second "standin-test-2", and so on.
    StandinSession(const QString &path, const QString &user, const QString &password, Role role = Role::Enabled)
        : m_name(QStringLiteral("standin-test-%1").arg(++counter()))
    {
        standin::registerServerKind();
        bool opened = false;
        QString failure;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(path);
            opened = db.open();
            if (!opened) {
                failure = db.lastError().text();
            } else {
                try {
                    standin::prepareConnection(db, path, user, password);
                    if (role == Role::Enabled)
                        enableRole(db);
                } catch (const Error &error) {
                    failure = error.message();
                    // The connection is closed on failure before the name is removed.
                    db.close();
                }
            }
        }
        if (!failure.isEmpty()) {
            QSqlDatabase::removeDatabase(m_name);
            // An exception from the constructor means the destructor never runs, so the connection
            // name has to be removed here.
            throw DatabaseError(failure);
        }
    }

    static void enableRole(QSqlDatabase &db)
    {
        QSqlQuery query(db);
        if (!query.exec(HostCall::setRole(SqlDialect::Standin, InstallationSettings::rolePassword())))
            throw DatabaseError(query.lastError().databaseText());
    }

    ~StandinSession()
    {
        {
            // Passing false fetches the handle without trying to open it. The block ends the
            // handle before removeDatabase, as in the constructor.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    // Copies are refused because two objects holding one name would both remove the same
    // connection.
    StandinSession(const StandinSession &) = delete;
    StandinSession &operator=(const StandinSession &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // The first column of the first row (invalid when there is none); throws
    // DatabaseError with the database's own text.
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery query(db());
        run(query, sql, binds);
        // Only the first row is read. A statement with no rows gives an invalid QVariant.
        return query.next() ? query.value(0) : QVariant();
    }

    // Every row's first column.
    QVariantList column(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery query(db());
        run(query, sql, binds);
        QVariantList out;
        while (query.next())
            out.append(query.value(0));
        // next() returns false both at the end of the rows and on an error, so an error is checked
        // for after the loop.
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError().databaseText());
        return out;
    }

    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery query(db());
        run(query, sql, binds);
    }

    // The database's message for a statement that should fail; empty when it ran.
    QString errorOf(const QString &sql, const QVariantList &binds = {}) const
    {
        // Failures in prepare or exec arrive as DatabaseError from run. Failures while fetching
        // rows show in lastError. Both come back as text, and the result is empty only when
        // everything ran.
        try {
            QSqlQuery query(db());
            run(query, sql, binds);
            // Rows are stepped through to the end so that errors raised only while fetching are
            // seen.
            while (query.next()) {}
            if (query.lastError().isValid())
                return query.lastError().databaseText();
        } catch (const DatabaseError &error) {
            return error.message();
        }
        return {};
    }

private:
    static int &counter()
    {
        static int n = 0;
        return n;
    }

    static void run(QSqlQuery &query, const QString &sql, const QVariantList &binds)
    {
        if (!query.prepare(sql))
            throw DatabaseError(query.lastError().databaseText());
        // Values are bound by position: the i-th value goes to the i-th placeholder.
        for (int i = 0; i < binds.size(); ++i)
            query.bindValue(i, binds[i]);
        if (!query.exec())
            throw DatabaseError(query.lastError().databaseText());
    }

    QString m_name;
};

} // namespace agregar::test
