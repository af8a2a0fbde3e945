#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace agregar {

enum class SqlDialect;
enum class DeliveredType;

// The database's own message of a failure, else Qt's.
QString databaseMessage(const QSqlError &error);

// One statement on the library's connection, read forward only, row by row, like the
// host's dataset components: open() runs a SELECT and stands on its first row, eof()
// says there is none left, next() moves on. Parameters are named in the text (":name"),
// matched without regard to case and bound by type. Every failure throws DatabaseError
// with the database's own message.
class Query
{
public:
    // On the main connection of Global_Library.
    Query();
    explicit Query(const QSqlDatabase &db);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // The statement as lines; editing them (TrocaTextoSQL) closes nothing by itself.
    void setSql(const QString &text);
    void setSql(const QStringList &lines);
    QStringList &sql() { return m_lines; }
    const QStringList &sql() const { return m_lines; }
    QString sqlText() const { return m_lines.join(u'\n'); }

    void bindFloat(const QString &name, double value);
    void bindInt32(const QString &name, qint32 value);
    void bindDate(const QString &name, const QDate &value); // a date without time
    void bindDateTime(const QString &name, const QDateTime &value);
    void bindText(const QString &name, const QString &value); // an empty text binds null
    void bindBlob(const QString &name, const QByteArray &value);
    void bindNull(const QString &name);
    // By the value's own type: integers and floating point as numbers, QDate/QDateTime
    // as dates, strings as text, byte arrays as binary, an invalid QVariant as null.
    void bind(const QString &name, const QVariant &value);

    // Runs a statement that returns rows and stands on the first one.
    void open();
    // Runs a statement that returns no rows.
    void execSql();
    void close();

    bool isOpen() const { return m_open; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_open && m_eof && m_rowsRead == 0; }
    void next();

    int fieldCount() const;
    QString fieldName(int index) const;
    // Case-insensitive; throws DatabaseError "Field 'name' not found" when absent.
    int fieldIndex(const QString &name) const;
    // The current row's value with the connection's map rules applied; null when the
    // column is null.
    QVariant value(int index) const;
    QVariant value(const QString &name) const { return value(fieldIndex(name)); }

    SqlDialect dialect() const;

private:
    struct Param
    {
        QString name; // lower case
        QVariant value;
    };
    Param &param(const QString &name);
    QVariant boundValue(const QString &lowerName) const;
    void prepare();
    void fetch();

    QSqlDatabase m_db;
    QSqlQuery m_query;
    QStringList m_lines;
    std::vector<Param> m_params;                // in order of first appearance
    QHash<QString, int> m_fieldIndex;           // lower-case name -> column
    std::vector<DeliveredType> m_deliveredType; // per column
    bool m_open = false;
    bool m_eof = true;
    qint64 m_rowsRead = 0;
};

} // namespace agregar
