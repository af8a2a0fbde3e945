#include "mapping/CodeTableImport.h"
#include "mapping/CodeTableQueries.h"
#include "mapping/CodeTableReader.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "support/CodeTableFile.h"
#include "support/StandinTestCase.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstring>
#include <memory>

using namespace agregar;
using namespace agregar::test;
using CodeTableFile::kHeader;

namespace {
const CodePage kCp1252(QStringLiteral("windows-1252"));

// The code table as another connection sees it: only committed rows.
QStringList committedTable(const QString &databasePath)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(databasePath + QStringLiteral(".vanto_ven"));
        if (!db.open())
            return {db.lastError().text()};
        QSqlQuery q(db);
        q.exec(QStringLiteral("select id_produto_agregar, codigo_agregar, descricao, especie, tipo, aliquota,"
                              " sexo, pauta from produto_agregar order by id_produto_agregar"));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 8; ++i) {
                const QVariant v = q.value(i);
                fields.append(v.isNull()                                   ? QStringLiteral("null")
                                  : (i == 0 || i == 1 || i == 5 || i == 7) ? QString::number(v.toDouble())
                                                                           : v.toString());
            }
            rows.append(fields.join(u'|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

// A file whose bytes from failAt on cannot be read, as a disk with a bad sector.
class FailingFile : public QIODevice
{
public:
    FailingFile(QByteArray bytes, qint64 failAt) : m_bytes(std::move(bytes)), m_failAt(failAt)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_failAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = qMin(maxSize, qMin<qint64>(m_bytes.size(), m_failAt) - pos());
        memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
};

// A refused import's message: what was wrong, and that nothing was written.
QString unchanged(const QString &problem)
{
    return problem + (problem.endsWith(u'.') ? QString() : QStringLiteral("."))
        + QStringLiteral(" A tabela de códigos não foi alterada.");
}

CodeTableImportResult importBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return CodeTableImport::run(buffer, kCp1252);
}
} // namespace

class TestCodeTableImport : public StandinTestCase
{
    Q_OBJECT

    void seed() override
    {
        FormatSettings::library().setSeparatorsFrom(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db->exec(
            QStringLiteral("insert into vanto_ven.produto_agregar (id_produto_agregar, codigo_agregar, descricao,"
                           " especie, tipo, aliquota, sexo, pauta)"
                           " values (7, 101, 'PICANHA', 'BOVINO', 'CARNE', 12, 'AMBOS', 70)"));
    }

private Q_SLOTS:
    void import_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("counts"); // read/updated/inserted/skipped, or the error
        const QString kept = QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70");

        QTest::newRow("header only") << QByteArray() << QStringList{kept} << "0/0/0/0";
        QTest::newRow("update keeps the id")
            << QByteArray("1;101;picanha maturada;bovino;carne sem osso;17,00;ambos;76,50\r\n")
            << QStringList{QStringLiteral("7|101|PICANHA MATURADA|BOVINO|CARNE SEM OSSO|17|AMBOS|76.5")} << "1/1/0/0";
        QTest::newRow("new code inserts")
            << QByteArray("2;102;ALCATRA;BOVINO;CARNE;17;AMBOS;47,5\r\n")
            << QStringList{kept, QStringLiteral("8|102|ALCATRA|BOVINO|CARNE|17|AMBOS|47.5")} << "1/0/1/0";
        QTest::newRow("same code twice: the last wins")
            << QByteArray("2;102;PRIMEIRA;B;C;17;A;1\r\n3;102;SEGUNDA;B;C;12;A;2\r\n")
            << QStringList{kept, QStringLiteral("8|102|SEGUNDA|B|C|12|A|2")} << "2/1/1/0";
        QTest::newRow("code 0 skipped") << QByteArray("1;0;TOTAL;;;0;;0\r\n2;102;ALCATRA;B;C;17;A;1\r\n")
                                        << QStringList{kept, QStringLiteral("8|102|ALCATRA|B|C|17|A|1")} << "2/0/1/1";
        QTest::newRow("code 0 still converted")
            << QByteArray("1;0;TOTAL;;;;;0\r\n2;102;ALCATRA;B;C;17;A;1\r\n") << QStringList{kept}
            << unchanged("Linha 2, campo 6 \"Alíquota\": '' não é um número válido");
        QTest::newRow("quotes removed") << QByteArray(
            "\"2\";\"102\";\"AC\xc9M \"\"ESPECIAL\"\"\";\"B\";\"C\";\"17,5\";\"A\";\"1\"\r\n")
                                        << QStringList{kept, QStringLiteral("8|102|ACÉM ESPECIAL|B|C|17.5|A|1")}
                                        << "1/0/1/0";
        QTest::newRow("accents upper-cased, blanks trimmed")
            << QByteArray("2;102;  contrafil\xe9 maturado ;f\xeamea;carca\xe7"
                          "a;17;  ;1\r\n")
            // a blank text, trimmed empty, is null as Oracle keeps it
            << QStringList{kept, QStringLiteral("8|102|CONTRAFILÉ MATURADO|FÊMEA|CARCAÇA|17|null|1")} << "1/0/1/0";
        QTest::newRow("0,5 and 0.5") << QByteArray("2;102;A;B;C;0,5;D;0.5\r\n3;103;A;B;C;0.5;D;0,5\r\n")
                                     << QStringList{kept, QStringLiteral("8|102|A|B|C|0.5|D|0.5"),
                                                    QStringLiteral("9|103|A|B|C|0.5|D|0.5")}
                                     << "2/0/2/0";
        QTest::newRow("a bad row on line 4 leaves lines 2 and 3 unwritten")
            << QByteArray("2;102;A;B;C;1;D;1\r\n1;101;X;B;C;1;D;1\r\n4;104;A;B;C;;D;1\r\n5;105;A;B;C;1;D;1\r\n")
            << QStringList{kept} << unchanged("Linha 4, campo 6 \"Alíquota\": '' não é um número válido");
        QTest::newRow("empty price stops") << QByteArray("2;102;A;B;C;1;D;\r\n") << QStringList{kept}
                                           << unchanged("Linha 2, campo 8 \"Pauta\": '' não é um número válido");
        QTest::newRow("thousands separator in a rate stops")
            << QByteArray("2;102;A;B;C;1.234,5;D;1\r\n") << QStringList{kept}
            << unchanged("Linha 2, campo 6 \"Alíquota\": '1.234,5' não é um número válido");
        QTest::newRow("a text ID stops") << QByteArray("ID;C\xf3"
                                                       "digo;Descri\xe7\xe3o;;;;;\r\n2;102;A;B;C;1;D;1\r\n")
                                         << QStringList{kept}
                                         << unchanged("Linha 2, campo 1 \"ID\": 'ID' não é um número válido");
        QTest::newRow("an infinite ID stops")
            << QByteArray("2;102;A;B;C;1;D;1\r\nINF;103;A;B;C;1;D;1\r\n") << QStringList{kept}
            << unchanged("Linha 3, campo 1 \"ID\": 'INF' não é um número válido");
        QTest::newRow("a 20-digit code is too long for the column")
            << QByteArray("2;102;A;B;C;1;D;1\r\n3;12345678901234567890;A;B;C;1;D;1\r\n") << QStringList{kept}
            << unchanged("Linha 3: ORA-01438: value larger than specified precision allowed for this column");
        QTest::newRow("a description too long for the column")
            << QByteArray("2;102;") + QByteArray(101, 'A') + ";B;C;1;D;1\r\n"
            << QStringList{kept}
            << unchanged("Linha 2: ORA-12899: value too large for column "
                         "\"VANTO_VEN\".\"PRODUTO_AGREGAR\".\"DESCRICAO\" (actual: 101, maximum: 100)");
        QTest::newRow("empty line ends the table")
            << QByteArray("2;102;A;B;C;1;D;1\r\n\r\n3;abc\r\n")
            << QStringList{kept, QStringLiteral("8|102|A|B|C|1|D|1")} << "1/0/1/0";
    }

    // A code is written in plain digits: whatever else a spreadsheet or the number format
    // would read as a number is refused, and the table stays as it was.
    void codes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("stored"); // the code stored, or "" for refused
        QTest::newRow("digits") << QByteArray("900003") << "900003";
        QTest::newRow("leading zeros") << QByteArray("0900003") << "900003";
        QTest::newRow("blanks around") << QByteArray(" 900003 ") << "900003";
        QTest::newRow("quoted") << QByteArray("\"900003\"") << "900003";
        QTest::newRow("a minus sign") << QByteArray("-900003") << "";
        QTest::newRow("a plus sign") << QByteArray("+900003") << "";
        QTest::newRow("an exponent") << QByteArray("9e5") << "";
        QTest::newRow("an exponent in the regional format") << QByteArray("1,2E+05") << "";
        QTest::newRow("decimals") << QByteArray("900003,0") << "";
        QTest::newRow("a point") << QByteArray("900.003") << "";
        QTest::newRow("a blank inside") << QByteArray("900 003") << "";
        QTest::newRow("a no-break space inside") << QByteArray("900\xa0"
                                                               "003")
                                                 << "";
        QTest::newRow("a text code") << QByteArray("abc") << "";
        QTest::newRow("NaN") << QByteArray("NaN") << "";
        QTest::newRow("infinity") << QByteArray("-inf") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void codes()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, stored);
        QString outcome;
        try {
            importBytes(kHeader + "1;102;A;B;C;1;D;1\r\n2;" + code + ";B;B;C;1;D;1\r\n");
        } catch (const ConversionError &error) {
            outcome = error.message();
        }
        const QString kept = QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70");
        if (stored.isEmpty()) {
            QCOMPARE(outcome,
                     unchanged(QStringLiteral("Linha 3, campo 2 \"Código\": '%1' não é um código; um código é escrito "
                                              "só com algarismos, sem sinal, expoente, separadores ou decimais")
                                   .arg(kCp1252.decode(code.replace('"', QByteArray())))));
            QCOMPARE(committedTable(m_db->databasePath()), QStringList{kept});
        } else {
            QCOMPARE(outcome, QString());
            QCOMPARE(committedTable(m_db->databasePath()),
                     (QStringList{kept, QStringLiteral("8|102|A|B|C|1|D|1"),
                                  QStringLiteral("9|%1|B|B|C|1|D|1").arg(stored)}));
        }
    }

    // What is refused before a row is read leaves the table as it was, too.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray row = "2;102;A;B;C;1;D;1\r\n";
        QTest::newRow("no header") << row + "3;103;A;B;C;1;D;1\r\n"
                                   << unchanged("Linha 1: a primeira linha deve ser o cabeçalho "
                                                "ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta, e é "
                                                "\"2;102;A;B;C;1;D;1\".");
        QTest::newRow("a line over the limit")
            << kHeader + row + "3;103;" + QByteArray(CodeTableReader::kMaxLineBytes, 'A') + "\r\n"
            << unchanged("Linha 3: a linha passa de 16384 bytes, o que nenhuma linha da tabela de códigos tem.");
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QString outcome;
        try {
            importBytes(bytes);
        } catch (const FileError &error) {
            outcome = error.message();
        }
        QCOMPARE(outcome, message);
        QCOMPARE(committedTable(m_db->databasePath()),
                 QStringList{QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70")});
    }

    void import()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, table);
        QFETCH(QString, counts);
        QString outcome;
        try {
            const CodeTableImportResult r = importBytes(kHeader + rows);
            outcome = QStringLiteral("%1/%2/%3/%4").arg(r.rows).arg(r.updated).arg(r.inserted).arg(r.skipped);
        } catch (const Error &error) {
            outcome = error.message();
        }
        QCOMPARE(outcome, counts);
        QCOMPARE(committedTable(m_db->databasePath()), table);
    }

    void oracleBlocksLeaveTheCommitToTheImport_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("update") << true;
        QTest::newRow("insert") << false;
    }
    void oracleBlocksLeaveTheCommitToTheImport()
    {
        // The same statement on both servers; on Oracle inside a block, which commits
        // nothing: the import's one transaction does.
        QFETCH(bool, update);
        const DialectText &text = update ? CodeTableQueries::AtualizaProduto : CodeTableQueries::InsereProduto;
        const QString standin = text.text(SqlDialect::Standin);
        QCOMPARE(text.text(SqlDialect::Oracle), QStringLiteral("BEGIN\n") + standin + QStringLiteral(";\nEND;"));
    }

    void databaseErrorStopsAtItsRow()
    {
        // A trigger plays a server that refuses one row.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ddl"));
        raw.setDatabaseName(m_db->databasePath() + QStringLiteral(".vanto_ven"));
        QVERIFY(raw.open());
        QVERIFY(QSqlQuery(raw).exec(
            QStringLiteral("create trigger refuse before insert on produto_agregar when new.codigo_agregar = 103"
                           " begin select raise(abort, 'ORA-20001: codigo recusado'); end")));
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ddl"));
        m_db->connect();

        QString message;
        try {
            importBytes(kHeader + "2;102;A;B;C;1;D;1\r\n3;103;A;B;C;1;D;1\r\n4;104;A;B;C;1;D;1\r\n");
        } catch (const DatabaseError &error) {
            message = error.message();
        }
        QCOMPARE(message, unchanged(QStringLiteral("Linha 3: ORA-20001: codigo recusado")));
        QCOMPARE(committedTable(m_db->databasePath()),
                 QStringList{QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70")});
    }

    // A read error part-way ends the import as a bad field does, naming the file and the
    // line; nothing is written.
    void readErrorNamesFileAndLine()
    {
        const QByteArray rows = "2;102;A;B;C;1;D;1\r\n3;103;A;B;C;1;D;1\r\n4;104;A;B;C;1;D;1\r\n";
        FailingFile file(kHeader + rows, kHeader.size() + rows.indexOf("3;103") + 4);
        QString message;
        try {
            CodeTableImport::run(file, kCp1252, QStringLiteral("tabela.csv"));
        } catch (const FileError &error) {
            message = error.message();
        }
        QCOMPARE(message, unchanged(QStringLiteral("tabela.csv, linha 3: Input/output error")));
        QCOMPARE(committedTable(m_db->databasePath()),
                 QStringList{QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70")});
    }

    // Another session that holds the table's file for writing longer than an import
    // waits: the import is refused, saying why, and writes nothing.
    void tableHeldByAnotherSession()
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_db->databasePath() + QStringLiteral(".vanto_ven"));
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        QString message;
        try {
            QBuffer buffer;
            buffer.setData(kHeader + "2;102;A;B;C;1;D;1\r\n");
            buffer.open(QIODevice::ReadOnly);
            CodeTableImport::run(buffer, kCp1252, QStringLiteral("tabela.csv"));
        } catch (const DatabaseError &error) {
            message = error.message();
        }
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(message,
                 QStringLiteral("tabela.csv: outra sessão está gravando a tabela de códigos e não a liberou a "
                                "tempo (database is locked); importe a planilha de novo quando ela terminar. "
                                "A tabela de códigos não foi alterada."));
        QCOMPARE(committedTable(m_db->databasePath()),
                 QStringList{QStringLiteral("7|101|PICANHA|BOVINO|CARNE|12|AMBOS|70")});
    }

    void fixturesFillTheSameRows()
    {
        QStringList tables[2];
        bool utf8[2] = {};
        const char *names[2] = {"tabela_agregar_utf8.csv", "tabela_agregar_cp1252.csv"};
        for (int i = 0; i < 2; ++i) {
            m_db->exec(QStringLiteral("delete from vanto_ven.produto_agregar where id_produto_agregar <> 7"));
            QFile file(QStringLiteral(MAPPING_DATA_DIR "/") + QLatin1String(names[i]));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const CodeTableImportResult r = CodeTableImport::run(file, kCp1252);
            utf8[i] = r.utf8;
            QCOMPARE(r.rows, 6);
            tables[i] = committedTable(m_db->databasePath());
        }
        QVERIFY(utf8[0]);
        QVERIFY(!utf8[1]);
        QCOMPARE(tables[1], tables[0]);
        QCOMPARE(tables[0].size(), 7);
        QCOMPARE(tables[0].at(2), QStringLiteral("9|200101|CARCAÇA BOVINA|BOVINO|CARCAÇA|12|AMBOS|21.5"));
    }
};

QTEST_GUILESS_MAIN(TestCodeTableImport)
#include "tst_codetableimport.moc"
