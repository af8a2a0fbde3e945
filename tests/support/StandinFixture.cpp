#include "StandinFixture.h"

#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/Query.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace agregar::test {

StandinFixture::StandinFixture()
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("cannot create a temporary folder"));
    m_path = m_dir.filePath(QStringLiteral("host.db"));
    standin::registerServerKind();
    // The fixture owns the library state only when none exists yet; otherwise the test's state
    // stays in charge.
    if (!LibraryState::exists())
        m_library = std::make_unique<LibraryScope>();
    standin::createDatabase(m_path, {});
}

StandinFixture::~StandinFixture()
{
    // When the test holds the library state, it outlives the fixture, so its connection to this
    // soon-deleted database is closed here.
    if (!m_library && Global_Library)
        Global_Library->close();
}

QString StandinFixture::blockText() const
{
    QFile file(connectionFile());
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
    return CodePage::installation().decode(file.readAll());
}

QString StandinFixture::blockWith(const QString &name, const QString &value) const
{
    // Names match case-insensitively. With a line "PORT=5", name "Port" and value "7" put "Port=7"
    // in its place, a null value drops the line, and an unknown name is appended.
    QStringList lines = blockText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList out;
    bool replaced = false;
    for (const QString &line : lines) {
        if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            if (!value.isNull())
                out.append(name + u'=' + value);
            replaced = true;
        } else {
            out.append(line);
        }
    }
    if (!replaced && !value.isNull())
        out.append(name + u'=' + value);
    return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void StandinFixture::connect(const QString &block)
{
    Global_Library->close();
    Global_Library->setParams(ConnectionBlock::parse(block));
    Global_Library->open();
}

QSqlDatabase StandinFixture::db() const
{
    return Global_Library->DBXConnection();
}

void StandinFixture::exec(const QString &sql) const
{
    Query query;
    query.setSql(sql);
    query.execSql();
}

void StandinFixture::execAsAnotherProgram(const QString &schema, const QString &sql) const
{
    const QString name = QStringLiteral("another program");
    QString failure;
    {
        // The block ends before removeDatabase so that no QSqlDatabase copy is still in use when
        // the connection name goes away.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(standin::Schema::fileOf(m_path, schema));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            // The split is on every ';', so a statement must not hold one inside a literal; the
            // first failure stops the rest.
            for (const QString &statement : sql.split(u';', Qt::SkipEmptyParts)) {
                QSqlQuery query(db);
                if (!query.exec(statement)) {
                    failure = query.lastError().text();
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw DatabaseError(failure);
}

QVariant StandinFixture::scalar(const QString &sql) const
{
    Query query;
    query.setSql(sql);
    query.open();
    // A query with no row gives a null QVariant, else the first column of the first row.
    return query.eof() ? QVariant() : query.value(0);
}

} // namespace agregar::test
