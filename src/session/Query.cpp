/*
 * Wraps one QSqlQuery as a forward-only cursor over a connection. Named parameters wait in
 * m_params as lower-case names with values until prepare() turns the joined SQL lines into
 * positional text with PositionalStatement, prepares a fresh QSqlQuery and binds the values by
 * position. open() and execSql() both close and then prepare, so each run uses the bindings
 * current at that moment. setSql() clears them, so bindings must come after it. open() also
 * records each column's lower-case name and DeliveredType, which value() applies through
 * deliver().
 */
#include "Query.h"

#include "Errors.h"
#include "Global_Library.h"
#include "MapRules.h"
#include "PositionalStatement.h"
#include "ServerKinds.h"
#include "SqlDialect.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace agregar {

QString databaseMessage(const QSqlError &error)
{
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

// With no Global_Library this delegates with a default QSqlDatabase and then throws; the check
// cannot come before delegation.
Query::Query() : Query(Global_Library ? Global_Library->DBXConnection() : QSqlDatabase())
{
    if (!Global_Library)
        throw DatabaseError(QStringLiteral("O módulo de dados da biblioteca não existe."));
}

Query::Query(const QSqlDatabase &db) : m_db(db), m_query(db)
{
}

Query::~Query() = default;

SqlDialect Query::dialect() const
{
    return ServerKinds::dialectOf(m_db);
}

void Query::setSql(const QString &text)
{
    setSql(text.split(u'\n'));
}

void Query::setSql(const QStringList &lines)
{
    close();
    m_lines = lines;
    // Bindings belong to one statement text, so a new text drops them all.
    m_params.clear();
}

// Linear search over lower-cased names, so "Chave" and "CHAVE" share one slot; an unknown name is
// appended with an invalid value.
Query::Param &Query::param(const QString &name)
{
    const QString key = name.toLower();
    for (Param &p : m_params) {
        if (p.name == key)
            return p;
    }
    m_params.push_back({key, {}});
    return m_params.back();
}

// Expects the name already lower-cased; an absent name gives an invalid QVariant, which binds
// null.
QVariant Query::boundValue(const QString &lowerName) const
{
    for (const Param &p : m_params) {
        if (p.name == lowerName)
            return p.value;
    }
    return {};
}

void Query::bindFloat(const QString &name, double value)
{
    param(name).value = value;
}

void Query::bindInt32(const QString &name, qint32 value)
{
    param(name).value = value;
}

void Query::bindDate(const QString &name, const QDate &value)
{
    // Kept as a QDate, never as local midnight: a day without a local midnight (the
    // start of daylight-saving time) is still a day. The dialect writes it (BoundDate).
    param(name).value = QVariant::fromValue(value);
}

void Query::bindDateTime(const QString &name, const QDateTime &value)
{
    Param &p = param(name);
    // An invalid date-time binds a null of QDateTime type rather than an untyped null.
    if (!value.isValid())
        p.value = QVariant(QMetaType::fromType<QDateTime>());
    else if (dialect() == SqlDialect::Standin)
        // The stand-in keeps dates as sortable text, so bounds compare as Oracle's dates do.
        p.value = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else
        p.value = value;
}

void Query::bindText(const QString &name, const QString &value)
{
    // Oracle keeps no empty text: bound empty, a text is null there, and so it is here.
    param(name).value = value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

void Query::bindBlob(const QString &name, const QByteArray &value)
{
    param(name).value = value;
}

void Query::bindNull(const QString &name)
{
    param(name).value = QVariant();
}

void Query::bind(const QString &name, const QVariant &value)
{
    // A null of any type binds as untyped null, e.g. a null QString never reaches bindText.
    if (!value.isValid() || value.isNull()) {
        bindNull(name);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        bindDate(name, value.toDate());
        break;
    case QMetaType::QDateTime:
        bindDateTime(name, value.toDateTime());
        break;
    case QMetaType::QString:
        bindText(name, value.toString());
        break;
    case QMetaType::QByteArray:
        bindBlob(name, value.toByteArray());
        break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        bindInt32(name, value.toInt());
        break;
    default:
        bindFloat(name, value.toDouble());
        break;
    }
}

void Query::prepare()
{
    const PositionalStatement statement(sqlText(), dialect(), [this](const QString &name) {
        return boundValue(name); // an unbound parameter binds as null
    });
    // A new QSqlQuery each time, so nothing of the previous run's state or bindings remains.
    m_query = QSqlQuery(m_db);
    // Set before exec, when it takes effect; rows are read once, in order.
    m_query.setForwardOnly(true);
    m_query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // The server kind may rewrite the text before the driver prepares it.
    if (!m_query.prepare(ServerKinds::statementText(m_db, statement.text())))
        throw DatabaseError(databaseMessage(m_query.lastError()));
    const QVariantList &values = statement.values();
    // Position i matches the i-th placeholder because PositionalStatement lists values in that
    // order.
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(static_cast<int>(i), values[i]);
}

void Query::open()
{
    close();
    prepare();
    if (!m_query.exec())
        throw DatabaseError(databaseMessage(m_query.lastError()));
    const QSqlRecord record = m_query.record();
    m_fieldIndex.clear();
    m_deliveredType.assign(static_cast<size_t>(record.count()), DeliveredType::Unchanged);
    for (int i = 0; i < record.count(); ++i) {
        const QString key = record.fieldName(i).toLower();
        // With duplicate names the first column wins: two columns named "ID" make fieldIndex("id")
        // return the first.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
        const ReportedType t = reportedType(record.field(i));
        m_deliveredType[static_cast<size_t>(i)] = mapRule(t.type, t.precision, t.scale);
    }
    m_open = true;
    m_rowsRead = 0;
    // Stands on the first row; an empty result leaves eof true with m_rowsRead 0, which isEmpty()
    // reports.
    fetch();
}

void Query::fetch()
{
    if (m_query.next()) {
        m_eof = false;
        ++m_rowsRead;
        return;
    }
    m_eof = true;
    // next() returning false means either the end or a failure; only lastError tells them apart.
    if (m_query.lastError().isValid())
        throw DatabaseError(databaseMessage(m_query.lastError()));
}

void Query::next()
{
    // Calling next() past the end or on a closed query does nothing.
    if (!m_open || m_eof)
        return;
    fetch();
}

void Query::execSql()
{
    close();
    prepare();
    if (!m_query.exec())
        throw DatabaseError(databaseMessage(m_query.lastError()));
    m_query.finish();
}

void Query::close()
{
    // Column names and types from the last open() stay, so fieldCount() still reports them after
    // close.
    if (m_query.isActive())
        m_query.finish();
    m_open = false;
    m_eof = true;
    m_rowsRead = 0;
}

int Query::fieldCount() const
{
    return static_cast<int>(m_deliveredType.size());
}

QString Query::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Não há campo de número %1").arg(index));
    return m_query.record().fieldName(index);
}

int Query::fieldIndex(const QString &name) const
{
    const auto it = m_fieldIndex.constFind(name.toLower());
    if (it == m_fieldIndex.constEnd())
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return it.value();
}

QVariant Query::value(int index) const
{
    // Reading needs an open query standing on a row; after the last next() eof holds and this
    // throws.
    if (!m_open || m_eof)
        throw DatabaseError(QStringLiteral("Não há registro corrente"));
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Não há campo de número %1").arg(index));
    const QVariant raw = m_query.value(index);
    return deliver(raw, m_deliveredType[static_cast<size_t>(index)]);
}

} // namespace agregar
