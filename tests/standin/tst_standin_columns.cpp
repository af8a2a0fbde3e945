// The stand-in's columns keep to their declared Oracle types as Oracle's do: NUMBER(p, s)
// rounds to s places and refuses more than p - s integer digits, VARCHAR2(n) refuses
// more than n characters, with Oracle's error texts.
#include "StandinSession.h"

#include "standin/ColumnLimits.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using agregar::test::StandinSession;
namespace standin = agregar::standin;

namespace {
// Every precision refusal in the rows below expects this exact text.
const QString kPrecision = QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");

// This builds the length refusal from the quoted owner, table and column, the offending length and
// the declared limit.
QString tooLarge(const char *column, qint64 actual, int maximum)
{
    return QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
        .arg(QLatin1String(column))
        .arg(actual)
        .arg(maximum);
}
} // namespace

class TestStandinColumns : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Each test opens its own session through open(). cleanup() drops the session before the
    // directory, so the database is closed before its files are removed.
    std::unique_ptr<StandinSession> m_session;

    // Every call makes a new temporary directory and database, so each data row starts from empty
    // tables. The login is added in lower case, but the session opens it in upper case.
    void open(const standin::InitOptions &options)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        const QString path = m_dir->filePath(QStringLiteral("host.db"));
        standin::createDatabase(path, options);
        standin::addLogin(path, QStringLiteral("tester"), QStringLiteral("Segredo-1"));
        m_session = std::make_unique<StandinSession>(path, QStringLiteral("TESTER"), QStringLiteral("Segredo-1"));
    }

    // What the column holds, as text ("null" for none), or the statement's error.
    QString stored(const QString &table, const QString &key, const QString &column, int id) const
    {
        // The SELECT is built by text substitution, with the id as a number. A null comes back as
        // the word null so it can be compared with the outcome column.
        const QVariant value =
            m_session->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, key).arg(id));
        return value.isNull() ? QStringLiteral("null") : value.toString();
    }

private Q_SLOTS:
    void cleanup()
    {
        m_session.reset();
        m_dir.reset();
    }

    // limit says what fromDeclared must yield. Plain NUMBER and types other than NUMBER and
    // VARCHAR2 carry no limit, spacing and case do not matter, and a CHAR length qualifier keeps
    // the count.
    void declaredTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("limit"); // kind, precision/scale or length
        QTest::newRow("NUMBER(9)") << "NUMBER(9)"
                                   << "number 9,0";
        QTest::newRow("NUMBER(15,2)") << "NUMBER(15,2)"
                                      << "number 15,2";
        QTest::newRow("spaces and case") << " number ( 5 , 2 ) "
                                         << "number 5,2";
        // A negative scale is kept as it is, not refused or clamped to zero.
        QTest::newRow("negative scale") << "NUMBER(4,-2)"
                                        << "number 4,-2";
        QTest::newRow("NUMBER alone") << "NUMBER"
                                      << "none";
        QTest::newRow("VARCHAR2(100)") << "VARCHAR2(100)"
                                       << "varchar2 100";
        QTest::newRow("VARCHAR2 in characters") << "VARCHAR2(20 CHAR)"
                                                << "varchar2 20";
        QTest::newRow("INTEGER") << "INTEGER"
                                 << "none";
        QTest::newRow("DATE") << "DATE"
                              << "none";
        QTest::newRow("BLOB") << "BLOB"
                              << "none";
    }
    void declaredTypes()
    {
        QFETCH(QString, declared);
        QFETCH(QString, limit);
        const standin::ColumnType type = standin::ColumnType::fromDeclared(declared);
        QString described = QStringLiteral("none");
        if (type.kind == standin::ColumnType::Kind::Number)
            described = QStringLiteral("number %1,%2").arg(type.precision).arg(type.scale);
        else if (type.kind == standin::ColumnType::Kind::Varchar2)
            described = QStringLiteral("varchar2 %1").arg(type.length);
        QCOMPARE(described, limit);
    }

    // Each value written by an insert and by an update of another row: the same answer.
    void limits_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("outcome"); // what the column holds after, or the error

        // Each of these rows targets codigo_agregar, which is declared NUMBER(9).
        const auto code = [](const char *name, const QVariant &value, const QString &outcome) {
            QTest::newRow(name) << "vanto_ven.produto_agregar"
                                << "id_produto_agregar"
                                << "codigo_agregar" << value << outcome;
        };
        code("NUMBER(9): nine digits", 999999999, "999999999");
        code("NUMBER(9): nine digits, negative", -999999999, "-999999999");
        code("NUMBER(9): ten digits", 1000000000, kPrecision);
        // This double is far beyond nine digits, whatever its rounding, so it is refused like the
        // same code given as text.
        code("NUMBER(9): a 20-digit code as a number", 12345678901234567890.0, kPrecision);
        code("NUMBER(9): a 20-digit code as text", "12345678901234567890", kPrecision);
        // The expected results are 1.5 to 2 and -2.5 to -3, so halves round away from zero, not to
        // even.
        code("NUMBER(9): a fraction is rounded half away from zero", 1.5, "2");
        code("NUMBER(9): a negative fraction too", -2.5, "-3");
        // 999999999.5 rounds to 1000000000, which has ten digits, so rounding has to happen before
        // the precision check.
        code("NUMBER(9): a fraction that rounds to ten digits", 999999999.5, kPrecision);
        code("NUMBER(9): infinity", std::numeric_limits<double>::infinity(), "ORA-01426: numeric overflow");
        code("NUMBER(9): text that is a number", "42", "42");
        code("NUMBER(9): text that is none", "abc", "ORA-01722: invalid number");
        code("NUMBER(9): null", QVariant(), "null");

        const auto rate = [](const char *name, const QVariant &value, const QString &outcome) {
            QTest::newRow(name) << "vanto_ven.produto_agregar"
                                << "id_produto_agregar"
                                << "aliquota" << value << outcome;
        };
        rate("NUMBER(5,2): two places kept", 12.25, "12.25");
        rate("NUMBER(5,2): a third place rounds", 12.345, "12.35");
        rate("NUMBER(5,2): the largest", 999.99, "999.99");
        // 999.995 is expected to round to 1000.00, which has four integer digits where p - s
        // allows three, so the row is refused.
        rate("NUMBER(5,2): rounds up beyond it", 999.995, kPrecision);
        rate("NUMBER(5,2): four integer digits", 1000, kPrecision);
        // 0.004 rounds to 0.00, which comes back as "0".
        rate("NUMBER(5,2): below a hundredth rounds to 0", 0.004, "0");

        const auto description = [](const char *name, const QVariant &value, const QString &outcome) {
            QTest::newRow(name) << "vanto_ven.produto_agregar"
                                << "id_produto_agregar"
                                << "descricao" << value << outcome;
        };
        description("VARCHAR2(100): 100 characters", QString(100, u'A'), QString(100, u'A'));
        // Ç is one character but two bytes in UTF-8, so the limit counts characters.
        description("VARCHAR2(100): 100 accented characters", QString(100, u'Ç'), QString(100, u'Ç'));
        description("VARCHAR2(100): 101 characters", QString(101, u'A'),
                    tooLarge("\"VANTO_VEN\".\"PRODUTO_AGREGAR\".\"DESCRICAO\"", 101, 100));
        // A 10 MB text is refused with its full length in the message.
        description("VARCHAR2(100): 10 MB", QString(10 * 1024 * 1024, u'X'),
                    tooLarge("\"VANTO_VEN\".\"PRODUTO_AGREGAR\".\"DESCRICAO\"", 10 * 1024 * 1024, 100));
        // A number written into VARCHAR2 is kept as its decimal text.
        description("VARCHAR2(100): a number is its text", 12345, "12345");

        // Every schema's tables.
        QTest::newRow("VARCHAR2(2) of another schema")
            << "vanto_fis.empresa"
            << "codigo_empresa"
            << "uf" << QVariant(QStringLiteral("RSX")) << tooLarge("\"VANTO_FIS\".\"EMPRESA\".\"UF\"", 3, 2);
        // NUMBER(15,4) keeps four places, so 1.23456 rounds to 1.2346.
        QTest::newRow("NUMBER(15,4) of another schema") << "vanto_pec.item_especie_nota"
                                                        << "id_item_especie_nota"
                                                        << "valor_unitario" << QVariant(1.23456) << "1.2346";
        // Here the key column itself is tested: 10000 has five digits against NUMBER(4).
        QTest::newRow("NUMBER(4) key") << "vanto_fis.empresa"
                                       << "codigo_empresa"
                                       << "codigo_empresa" << QVariant(10000) << kPrecision;
    }
    void limits()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, outcome);
        open({});
        // When the tested column is the key, the insert writes only that column, so the row's key
        // is the value under test.
        const bool keyed = column == key;
        const int inserted = 1;
        const int updated = 2;

        // An insert.
        const QString insert = keyed
            ? QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, key)
            : QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, ?)").arg(table, key, column).arg(inserted);
        const QString insertError = m_session->errorOf(insert, {value});
        // A keyed insert that succeeded is found by its own value, and any other insert by id 1.
        // On an error the id is not used.
        const int insertedAt = keyed ? (insertError.isEmpty() ? value.toInt() : inserted) : inserted;
        QCOMPARE(insertError.isEmpty() ? stored(table, key, column, insertedAt) : insertError, outcome);

        // An update of a row that exists.
        m_session->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, key).arg(updated));
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = %4").arg(table, column, key).arg(updated);
        const QString updateError = m_session->errorOf(update, {value});
        const int updatedAt = keyed && updateError.isEmpty() ? value.toInt() : updated;
        QCOMPARE(updateError.isEmpty() ? stored(table, key, column, updatedAt) : updateError, outcome);
    }

    // A refused row is not written, and a statement of many rows stops whole.
    void refusedRowsAreNotWritten()
    {
        open({});
        // 6000000000 exceeds NUMBER(9). A count of 0 afterwards shows that the valid 5 of the same
        // statement was not kept either.
        QCOMPARE(m_session->errorOf(QStringLiteral("INSERT INTO vanto_ven.produto_agregar (codigo_agregar) "
                                                   "SELECT 5 UNION ALL SELECT 6000000000")),
                 kPrecision);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT count(*) FROM vanto_ven.produto_agregar")).toInt(), 0);
    }

    // The demo that `agregar db init --demo` writes keeps to every column: each of its
    // rows, written again, passes every check.
    void demoFitsItsColumns()
    {
        // The session is opened with demo rows at scale 1, as the other demo tests use.
        open({true, 1});
        const QStringList tables = [this] {
            QStringList names;
            // Every real table of every schema is listed from its own sqlite_schema, leaving out
            // virtual tables.
            for (const QString &schema : standin::schemaNames()) {
                for (const QVariant &name : m_session->column(
                         QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND sql NOT LIKE "
                                        "'%VIRTUAL%'")
                             .arg(schema)))
                    names.append(schema + u'.' + name.toString());
            }
            return names;
        }();
        // The lower bound catches an empty list, which would pass the loop vacuously.
        QVERIFY(tables.size() > 20);
        // Inside a savepoint, each table's rows are inserted into itself. OR IGNORE keeps
        // duplicate keys from being errors, so any error text must come from a column check.
        m_session->exec(QStringLiteral("SAVEPOINT again"));
        for (const QString &table : tables) {
            QCOMPARE(m_session->errorOf(QStringLiteral("INSERT OR IGNORE INTO %1 SELECT * FROM %1").arg(table)),
                     QString());
        }
        // Rolling back to the savepoint undoes the copies, and RELEASE then ends it, leaving the
        // demo as it was.
        m_session->exec(QStringLiteral("ROLLBACK TO again"));
        m_session->exec(QStringLiteral("RELEASE again"));
    }
};

QTEST_GUILESS_MAIN(TestStandinColumns)
#include "tst_standin_columns.moc"
