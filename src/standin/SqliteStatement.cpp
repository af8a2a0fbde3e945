/*
 * Wraps one prepared SQLite statement. The constructor prepares it, bind fills parameters, step
 * moves through rows, the column readers read the current row, reset gets it ready for another run
 * and the destructor finalizes it. Every SQLite failure becomes a DatabaseError with the
 * connection's message.
 */
#include "SqliteStatement.h"

#include "session/Errors.h"

#include <sqlite3.h>

namespace agregar::standin {

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    // If prepare fails, the constructor throws, so the destructor never runs for that object.
    check(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteStatement::bind(int index, std::nullptr_t)
{
    check(sqlite3_bind_null(m_stmt, index));
}

void SqliteStatement::bind(int index, int value)
{
    check(sqlite3_bind_int(m_stmt, index, value));
}

void SqliteStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value));
}

// With SQLITE_STATIC, SQLite keeps the pointer and makes no copy, so the text must last as long as
// the binding; that is why only literals go here.
void SqliteStatement::bind(int index, const char *utf8)
{
    if (!utf8)
        bind(index, nullptr);
    else
        check(sqlite3_bind_text(m_stmt, index, utf8, -1, SQLITE_STATIC));
}

// The UTF-8 copy is a temporary and goes through the QByteArray overload, where SQLITE_TRANSIENT
// makes SQLite copy it before the temporary is gone.
void SqliteStatement::bind(int index, const QString &text)
{
    // A null QString binds null, but an empty QString binds empty text.
    if (text.isNull())
        bind(index, nullptr);
    else
        bind(index, text.toUtf8());
}

void SqliteStatement::bind(int index, const QByteArray &utf8)
{
    if (utf8.isNull())
        bind(index, nullptr);
    else
        check(sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindBlob(int index, const QByteArray &bytes)
{
    if (bytes.isNull())
        bind(index, nullptr);
    else
        check(sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_errmsg holds the message of the failed step (a function's error included).
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Resetting after the message has been read leaves the statement ready to run again once the
    // exception is caught.
    sqlite3_reset(m_stmt);
    throw DatabaseError(message);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    // Bindings are cleared as well, so any parameter not bound again before the next run is null.
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is read before its byte count, because the count applies to the value in the form
    // the last call left it; the count also keeps embedded NULs.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return {};
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArray SqliteStatement::bytes(int column) const
{
    // A zero-length blob also gives a null pointer, so it returns an empty QByteArray, the same as
    // a null column.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    if (!data)
        return {};
    return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
}

void SqliteStatement::exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    // sqlite3_exec runs the statements in the text in turn and stops at the first failure; its
    // message is copied before sqlite3_free releases it.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

} // namespace agregar::standin
