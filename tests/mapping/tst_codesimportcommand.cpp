// `agregar codes import` run as a batch user runs it: no terminal, so --yes answers the
// import window's question. What it imports, and how it names a bad row or file.
#include "session/Query.h"
#include "support/CodeTableFile.h"
#include "support/ProgramRun.h"
#include "support/StandinTestCase.h"
#include "support/SystemTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <vector>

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

    QString tableFile(const QByteArray &bytes) const { return CodeTableFile::write(m_db->folder(), bytes); }

private Q_SLOTS:
    void imports()
    {
        const QString path = tableFile(
            kHeader + "1;101;picanha maturada;b;c;17;a;76,5\r\n2;0;TOTAL;;;0;;0\r\n3;102;alcatra;b;c;17;a;47,5\r\n");
        const ProgramRun run =
            agregar({QStringLiteral("--connection"), m_db->connectionFile(), QStringLiteral("--yes"), path});
        QCOMPARE(run.err, kAsked);
        QCOMPARE(run.out,
                 QStringLiteral("Lidas 3 linhas de %1: 1 inserida, 1 atualizada, 1 ignorada (código 0)\n").arg(path));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(storedRows(), (QStringList{QStringLiteral("101|PICANHA MATURADA"), QStringLiteral("102|ALCATRA")}));
    }

    // The files of the spreadsheets users save, and the ones an import must refuse: a
    // refused file names the file, the line and the field, and leaves the table as it was.
    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome"); // the report after "Lidas ", or the error after the file's name
        QTest::addColumn<QStringList>("table");
        const QStringList kept{QStringLiteral("101|PICANHA")};
        const QStringList written{QStringLiteral("101|PICANHA"), QStringLiteral("102|A"), QStringLiteral("103|B"),
                                  QStringLiteral("104|C")};
        const QByteArray header = kHeader.chopped(2);
        const QString notACode = QStringLiteral(", linha 3, campo 2 \"Código\": '%1' não é um código; um código é "
                                                "escrito só com algarismos, sem sinal, expoente, separadores ou "
                                                "decimais. A tabela de códigos não foi alterada.");
        QTest::newRow("CR LF") << header + "\r\n1;102;a;b;c;1;d;1\r\n2;103;b;b;c;1;d;1\r\n3;104;c;b;c;1;d;1\r\n"
                               << "3 linhas de %: 3 inseridas, 0 atualizadas, 0 ignoradas (código 0)" << written;
        QTest::newRow("CR alone, as Excel for Mac saves")
            << header + "\r1;102;a;b;c;1;d;1\r2;103;b;b;c;1;d;1\r3;104;c;b;c;1;d;1\r"
            << "3 linhas de %: 3 inseridas, 0 atualizadas, 0 ignoradas (código 0)" << written;
        QTest::newRow("LF header, CR rows")
            << header + "\n1;102;a;b;c;1;d;1\r2;103;b;b;c;1;d;1\r3;104;c;b;c;1;d;1"
            << "3 linhas de %: 3 inseridas, 0 atualizadas, 0 ignoradas (código 0)" << written;
        QTest::newRow("no header") << QByteArray("1;102;a;b;c;1;d;1\r\n2;103;b;b;c;1;d;1\r\n")
                                   << ", linha 1: a primeira linha deve ser o cabeçalho "
                                      "ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta, e é "
                                      "\"1;102;a;b;c;1;d;1\". A tabela de códigos não foi alterada."
                                   << kept;
        QTest::newRow("columns in another order")
            << QByteArray("C\xf3"
                          "digo;ID;Descri\xe7\xe3o;Esp\xe9"
                          "cie;Tipo;Al\xed"
                          "quota;Sexo;Pauta\r\n102;1;a;b;c;1;d;1\r\n")
            << ", linha 1: a primeira linha deve ser o cabeçalho ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;"
               "Pauta, e é \"Código;ID;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta\". A tabela de códigos não foi "
               "alterada."
            << kept;
        QTest::newRow("a negative code") << kHeader + "1;102;a;b;c;1;d;1\r\n2;-900003;b;b;c;1;d;1\r\n"
                                         << notACode.arg("-900003") << kept;
        QTest::newRow("a NaN code") << kHeader + "1;102;a;b;c;1;d;1\r\n2;NaN;b;b;c;1;d;1\r\n"
                                    << notACode.arg("NaN") << kept;
        QTest::newRow("an exponent") << kHeader + "1;102;a;b;c;1;d;1\r\n2;9e5;b;b;c;1;d;1\r\n"
                                     << notACode.arg("9e5") << kept;
        QTest::newRow("a regional exponent") << kHeader + "1;102;a;b;c;1;d;1\r\n2;1,2E+05;b;b;c;1;d;1\r\n"
                                             << notACode.arg("1,2E+05") << kept;
        QTest::newRow("a bad row on line 4")
            << kHeader + "1;102;a;b;c;1;d;1\r\n2;103;b;b;c;1;d;1\r\n3;104;c;b;c;;d;1\r\n"
            << ", linha 4, campo 6 \"Alíquota\": '' não é um número válido. A tabela de códigos não foi alterada."
            << kept;
        QTest::newRow("a 20-digit code") << QByteArray(kHeader
                                                       + "1;102;A;B;C;1;D;1\r\n2;12345678901234567890;A;B;C;1;D;1\r\n")
                                         << ", linha 3: ORA-01438: value larger than specified precision allowed for "
                                            "this column. A tabela de códigos não foi alterada."
                                         << kept;
    }
    void files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        QFETCH(QStringList, table);
        const QString path = tableFile(bytes);
        const ProgramRun run =
            agregar({QStringLiteral("--connection"), m_db->connectionFile(), QStringLiteral("--yes"), path});
        if (outcome.startsWith(u',')) {
            QCOMPARE(run.err, kAsked + QStringLiteral("agregar codes import: ") + path + outcome + u'\n');
            QCOMPARE(run.out, QString());
            QCOMPARE(run.exitCode, 1);
        } else {
            QCOMPARE(run.err, kAsked);
            QCOMPARE(run.out, QStringLiteral("Lidas ") + QString(outcome).replace(u'%', path) + u'\n');
            QCOMPARE(run.exitCode, 0);
        }
        QCOMPARE(storedRows(), table);
    }

    // Three imports of the same codes at once: each waits for the one before it, so every
    // code is stored once, and each import ends well.
    void importsAtTheSameTime()
    {
        QByteArray bytes = kHeader;
        QStringList codes{QStringLiteral("101|PICANHA")};
        for (int i = 1; i <= 300; ++i) {
            bytes += QByteArray::number(i) + ';' + QByteArray::number(500000 + i) + ";corte " + QByteArray::number(i)
                + ";b;c;1;d;1\r\n";
            codes.append(QStringLiteral("%1|CORTE %2").arg(500000 + i).arg(i));
        }
        const QString path = tableFile(bytes);
        std::vector<std::unique_ptr<QProcess>> imports;
        for (int i = 0; i < 3; ++i) {
            imports.push_back(std::make_unique<QProcess>());
            imports.back()->setStandardInputFile(QProcess::nullDevice());
            imports.back()->start(qEnvironmentVariable("AGREGAR_BIN_DIR") + QStringLiteral("/agregar"),
                                  {QStringLiteral("codes"), QStringLiteral("import"), QStringLiteral("--connection"),
                                   m_db->connectionFile(), QStringLiteral("--yes"), path});
        }
        int inserted = 0;
        for (const auto &import : imports) {
            QVERIFY(import->waitForFinished(120000));
            const QString err = ProgramRun::lines(import->readAllStandardError());
            const QString out = ProgramRun::lines(import->readAllStandardOutput());
            QCOMPARE(err, kAsked);
            QCOMPARE(import->exitCode(), 0);
            const QRegularExpressionMatch report =
                QRegularExpression(
                    QStringLiteral("^Lidas 300 linhas de .*: (\\d+) inseridas?, (\\d+) atualizadas?, 0 ignoradas"))
                    .match(out);
            QVERIFY2(report.hasMatch(), qPrintable(out));
            QCOMPARE(report.captured(1).toInt() + report.captured(2).toInt(), 300);
            inserted += report.captured(1).toInt();
        }
        QCOMPARE(inserted, 300);
        QCOMPARE(storedRows(), codes);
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
                + "agregar codes import: % é texto UTF-16LE (marca de ordem de bytes FF FE); salve a tabela "
                  "como CSV em windows-1252 ou UTF-8 e importe esse arquivo. A tabela de códigos não foi "
                  "alterada.\n";
        QTest::newRow("no such file") << QStringList{"--connection", "@", "--yes", "&/nao/tabela.csv"} << rows << 1
                                      << "agregar codes import: &/nao/tabela.csv: " + missingFolderText() + u'\n';
        QTest::newRow("a folder") << QStringList{"--connection", "@", "--yes", "&"} << rows << 1
                                  << QStringLiteral(
                                         "agregar codes import: & é uma pasta; a importação só lê arquivos comuns e "
                                         "não gravou nada.\n");
        QTest::newRow("no --yes without a terminal")
            << QStringList{"--connection", "@", "%"} << rows << 2
            << usage("sem um terminal onde confirmar, a opção --yes é obrigatória");
        QTest::newRow("no table") << QStringList{"--connection", "@", "--yes"} << rows << 2
                                  << usage("falta o argumento TABLE.csv");
        QTest::newRow("no connection") << QStringList{"--yes", "%"} << rows << 2 << usage("falta a opção --connection");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const QString path = tableFile(bytes);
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
