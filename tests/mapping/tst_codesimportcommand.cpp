// `agregar codes import` run as a batch user runs it: no terminal, so --yes answers the
// import window's question. What it imports, and how it names a bad row or file.
#include "session/Query.h"
#include "support/CodeTableFile.h"
#include "support/ProgramRun.h"
#include "support/StandinTestCase.h"
#include "support/SystemTexts.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace agregar;
using namespace agregar::test;
using CodeTableFile::kHeader;
using CodeTableFile::storedRows;

namespace {

const QString kAsked = QStringLiteral("Confirma a importação da planilha selecionada? [s/N] s (--yes)\n");

QByteArray utf16(const QByteArray &latin1)
{
    QByteArray bytes("\xff\xfe");
    for (const char c : latin1)
        bytes.append(c).append('\0');
    return bytes;
}

} // namespace

class TestCodesImportCommand : public StandinTestCase
{
    Q_OBJECT

    void seed() override
    {
        m_db->exec(QStringLiteral(
            "insert into vanto_ven.produto_agregar (codigo_agregar, descricao) values (101, 'PICANHA')"));
    }

    ProgramRun agregar(const QStringList &args)
    {
        return ProgramRun::of(QStringLiteral("agregar"),
                              QStringList{QStringLiteral("codes"), QStringLiteral("import")} + args);
    }

    QString table(const QByteArray &bytes) const { return CodeTableFile::write(m_db->folder(), bytes); }

private Q_SLOTS:
    void imports()
    {
        const QString path = table(
            kHeader + "1;101;picanha maturada;b;c;17;a;76,5\r\n2;0;TOTAL;;;0;;0\r\n3;102;alcatra;b;c;17;a;47,5\r\n");
        const ProgramRun run =
            agregar({QStringLiteral("--connection"), m_db->connectionFile(), QStringLiteral("--yes"), path});
        QCOMPARE(run.err, kAsked);
        QCOMPARE(run.out, QStringLiteral("Read 3 rows of %1: 1 inserted, 1 updated, 1 skipped (code 0)\n").arg(path));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(storedRows(), (QStringList{QStringLiteral("101|PICANHA MATURADA"), QStringLiteral("102|ALCATRA")}));
    }

    // A bad row stops at itself, naming the file, the line and the field; the rows
    // before it stay written.
    void badRows_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("problem"); // after the file's name
        QTest::newRow("a NaN code") << QByteArray("1;102;A;B;C;1;D;1\r\n2;NaN;A;B;C;1;D;1\r\n")
                                    << ", line 3, field 2 \"Código\": 'NaN' is not a valid floating point value";
        QTest::newRow("a 20-digit code") << QByteArray("1;102;A;B;C;1;D;1\r\n2;12345678901234567890;A;B;C;1;D;1\r\n")
                                         << ", line 3: ORA-01438: value larger than specified precision allowed for "
                                            "this column";
    }
    void badRows()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, problem);
        const QString path = table(kHeader + rows);
        const ProgramRun run =
            agregar({QStringLiteral("--connection"), m_db->connectionFile(), QStringLiteral("--yes"), path});
        QCOMPARE(run.err, kAsked + QStringLiteral("agregar codes import: ") + path + problem + u'\n');
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(storedRows(), (QStringList{QStringLiteral("101|PICANHA"), QStringLiteral("102|A")}));
    }

    // Refused before a row is read: nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "@" the connection block, "%" the table written, "&" the folder
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const auto usage = [](const char *problem) {
            return ProgramRun::usageError(QStringLiteral("agregar codes import"), QString::fromUtf8(problem));
        };
        const QByteArray rows = kHeader + "1;102;A;B;C;1;D;1\r\n";
        QTest::newRow("UTF-16") << QStringList{"--connection", "@", "--yes", "%"} << utf16(rows) << 1
                                << kAsked
                + "agregar codes import: % is UTF-16LE text (byte-order mark FF FE); save the "
                  "table as CSV in windows-1252 or UTF-8 and import that file.\n";
        QTest::newRow("no such file") << QStringList{"--connection", "@", "--yes", "&/nao/tabela.csv"} << rows << 1
                                      << "agregar codes import: &/nao/tabela.csv: " + missingFolderText() + u'\n';
        QTest::newRow("a folder") << QStringList{"--connection", "@", "--yes", "&"} << rows << 1
                                  << QStringLiteral(
                                         "agregar codes import: & is a folder; the import reads only regular "
                                         "files and wrote nothing.\n");
        QTest::newRow("no --yes without a terminal") << QStringList{"--connection", "@", "%"} << rows << 2
                                                     << usage("without a terminal to confirm on, --yes is required");
        QTest::newRow("no table") << QStringList{"--connection", "@", "--yes"} << rows << 2
                                  << usage("TABLE.csv is missing");
        QTest::newRow("no connection") << QStringList{"--yes", "%"} << rows << 2 << usage("--connection is required");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const QString path = table(bytes);
        args.replaceInStrings(QStringLiteral("@"), m_db->connectionFile());
        args.replaceInStrings(QStringLiteral("%"), path);
        args.replaceInStrings(QStringLiteral("&"), m_db->folder());
        err.replace(u'%', path).replace(u'&', m_db->folder());
        const ProgramRun run = agregar(args);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(storedRows(), QStringList{QStringLiteral("101|PICANHA")});
    }
};

QTEST_GUILESS_MAIN(TestCodesImportCommand)
#include "tst_codesimportcommand.moc"
