#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace agregar::standin {

// One prepared statement on a raw SQLite handle (the stand-in's own work: creating
// files, bulk inserts, connection set-up). Every failure throws DatabaseError with
// SQLite's message.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    SqliteStatement(sqlite3 *db, const QByteArray &sql) : SqliteStatement(db, sql.constData()) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Parameters count from 1.
    void bind(int index, std::nullptr_t);
    void bind(int index, int value);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, const char *utf8);    // a literal; null pointer binds null
    void bind(int index, const QString &text); // a null QString binds null
    void bind(int index, const QByteArray &utf8);
    void bindBlob(int index, const QByteArray &bytes);
    template<typename T>
    void bind(int index, const std::optional<T> &value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, nullptr);
    }

    // Binds the values to parameters 1..n, runs the statement and resets it.
    template<typename... Values>
    void run(const Values &...values)
    {
        int index = 0;
        (bind(++index, values), ...);
        step();
        reset();
    }

    // True while a row is available.
    bool step();
    void reset();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;

    // Runs one or more statements without results.
    static void exec(sqlite3 *db, const QString &sql);

private:
    void check(int rc) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace agregar::standin
