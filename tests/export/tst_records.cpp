/*
 * Checks how export records are built and written, and how a run places its files in a folder.
 * Sample rows shaped like each file's query feed a TableCursor. RecordBuilder turns one row into a
 * record. ExportFileWriter checks and encodes records into a device or into an ExportFolder, and
 * the folder's commit moves the temporary files to their final names. Holder starts a helper
 * process that locks a folder or keeps a file open, so that tests can see what a run does when
 * another process is in the way. Several tests expect different outcomes where FolderFaults
 * reports Windows file rules, and messages are compared whole, in Portuguese, as the program
 * builds them.
 */
#include "FolderFaults.h"
#include "TableCursor.h"
#include "export/ExportFileWriter.h"
#include "export/ExportFolder.h"
#include "export/ExportLayouts.h"
#include "export/RecordBuilder.h"
#include "export/RecordLayout.h"
#include "export/RecordRefusal.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

using namespace agregar;
using agregar::test::contents;
using agregar::test::FileSizeLimit;
using agregar::test::hasFileSizeLimit;
using agregar::test::writeFile;
namespace Faults = agregar::test::FolderFaults;

// Lets ExportFile be used in QTest data columns, which store their values as QVariant.
Q_DECLARE_METATYPE(agregar::ExportFile)

namespace {

// A default-constructed QVariant, the null a query gives for an empty column; the samples use it
// for CODIGO_AGREGAR, which comes out as 14 spaces in PRODFRIG.
const QVariant kNull;

// Every name in the folder, hidden ones included, sorted.
QStringList entries(const QString &folder)
{
    // Hidden is needed for the run's dot-named lock and temporary files, and System adds entries
    // such as FIFOs and sockets, so that a test sees every leftover; sorting by name lets whole
    // lists be compared.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QVariant num(qlonglong v)
{
    // Wraps the value as qlonglong, so the row carries a whole number rather than text or a
    // double; num(15), for example, comes out as "000015" in NOTASENT.
    return QVariant::fromValue(v);
}

// Columns and one row of each file's query, as the queries name them.
struct Sample
{
    // Column names in the query's order and case. The builder finds its fields by these names, so
    // this order need not match the record's order.
    QStringList columns;
    // One value per column, at the same index as its name; tests change single entries by index,
    // so the two lists must stay aligned.
    QVariantList row;
};

Sample empresasRow()
{
    // Gives the 106-character EMPRESAS record 14 + 14 + 40 + 35 + 2 + 1: the registration is
    // zero-padded to 14 and the name is padded with spaces to 40.
    return {{"cnpjcpf", "inscricao_estadual", "razao_social", "cidade", "uf", "tipo_cliente"},
            {"12345678000195", "096/1234567", "AÇOUGUE BOI GORDO LTDA", "SANTA ROSA", "RS", "V"}};
}

Sample prodFrigRow()
{
    // The null third column becomes 14 spaces, so the record is 14 + 40 + 14 = 68 characters.
    return {{"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_AGREGAR"}, {"4021", "PICANHA BOVINA RESFRIADA", kNull}};
}

Sample notasEntRow()
{
    // The date, the double and the integers keep their own variant types, so the record shows how
    // QDate(2024, 3, 15) becomes "20240315" and 45230.5 becomes "000000045230.50". The 11 fields
    // add up to 78.
    return {{"nrnf", "data_emissao", "cnpjcpf", "tipo_peso", "valor_total", "gta", "nrp_ini", "nrp_fim", "condenado",
             "tipo_abate", "inscricao_estadual"},
            {"123456", QDate(2024, 3, 15), "12345678909", "R", 45230.5, kNull, num(15), num(17), "N", "N", "ISENTO"}};
}

Sample notasSaiRow()
{
    // Here nrnf is the integer 88123, which the record zero-pads to "088123"; the nine fields add
    // up to 92.
    return {{"nrnf", "data_emissao", "cnpjcpf", "valor_total", "valor_icms", "icms_st", "operacao_categoria",
             "inscricao_estadual", "codigo_natureza_operacao"},
            {num(88123), QDate(2024, 3, 31), "98765432000110", 10250.0, 1230.0, 0.0, "S", "isento", "5101"}};
}

Sample notasSa1Row()
{
    // Fourteen columns, of which the record takes twelve: the values of ID_ITEM_NOTA and SITUACAO
    // appear in no field, so extra query columns are passed over.
    return {{"numero_item_NF", "ID_ITEM_NOTA", "nrnf", "data_emissao", "cnpjcpf", "codigo_produto", "quantidade",
             "peso", "valor_unitario", "operacao_categoria", "inscricao_estadual", "codigo_natureza_operacao",
             "aliquota_icms_nfe", "SITUACAO"},
            {num(2), num(5), num(88123), QDate(2024, 3, 31), "12345678901234", "4021", 10.0, 254.37, 31.9, "E",
             "123-4567", "1202", 17.0, "F"}};
}

// Another process that holds a folder as a run does ("lock") or keeps a file open for
// reading ("open"), until released or killed.
class Holder
{
public:
    // An idle holder: nothing runs until start, and release then finds a process that is not
    // running and returns at once.
    Holder() = default;
    // Starts the helper at construction; callers check holds() before relying on it.
    Holder(const QString &what, const QString &path) { start(what, path); }
    // Releases rather than kills, so the helper ends the same way as after an explicit release.
    ~Holder() { release(); }

    void start(const QString &what, const QString &path)
    {
        // The helper is the export_folder_holder program beside this test's executable, given the
        // mode and the path as its two arguments.
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/export_folder_holder"), {what, path});
        QByteArray said;
        // Reads standard output until the helper says "held". Each wait gives up after 30 seconds
        // without new output, so a helper that never starts or ends early leaves the loop without
        // "held".
        while (!said.contains("held") && m_process.waitForReadyRead(30000))
            said += m_process.readAllStandardOutput();
        // Only this answer marks a hold; tests check holds() and print problem() when it is false.
        m_holds = said.contains("held");
    }
    bool holds() const { return m_holds; }
    QString problem()
    {
        // Qt's last error for the process plus whatever the helper wrote to standard error, for
        // the message of QVERIFY2.
        return m_process.errorString() + u' ' + QString::fromLocal8Bit(m_process.readAllStandardError());
    }
    // The helper's process id, which a refused run names in its message (see inUse).
    qint64 processId() const { return m_process.processId(); }

    void kill()
    {
        // Ends the helper without letting it release, so a lock file it made stays behind, as
        // anotherProcessHoldsTheFolder expects; waiting makes sure it is gone before the test goes
        // on.
        m_process.kill();
        m_process.waitForFinished();
    }
    void release()
    {
        // Nothing to do when start never ran or the helper has already ended, for example after
        // kill.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Releases by closing the helper's standard input rather than killing it, then waits for
        // it to end.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    // False until a start sees "held".
    bool m_holds = false;
};

void writeEarlier(const QStringList &paths)
{
    // QVERIFY inside this helper returns only from the helper, so the calling test keeps running
    // after a failed write; the failure still marks the test failed.
    for (const QString &path : paths)
        QVERIFY(writeFile(path, "from an earlier run\r\n"));
}

// Whose EMPRESAS.TXT and NOTASENT.TXT a folder holds: both the earlier run's (from
// writeEarlier), both this run's (from writeTwoFiles), or else what each holds.
QString twoFilesHold(const QString &folder)
{
    const QByteArray empresas = contents(folder + QStringLiteral("/EMPRESAS.TXT"));
    const QByteArray notas = contents(folder + QStringLiteral("/NOTASENT.TXT"));
    if (empresas == "from an earlier run\r\n" && notas == empresas)
        return QStringLiteral("the earlier run's");
    // 108 bytes is one EMPRESAS record of 106 plus CR LF, and the NOTASENT record begins with the
    // invoice number and date of notasEntRow. Anything else is reported byte by byte.
    if (empresas.size() == 108
        && notas.startsWith("123456"
                            "20240315"))
        return QStringLiteral("this run's");
    // Percent-encoding makes CR, LF and code-page bytes readable in a failing QCOMPARE.
    return QString::fromLatin1("EMPRESAS.TXT: " + empresas.toPercentEncoding()
                               + " NOTASENT.TXT: " + notas.toPercentEncoding());
}

// A file of layout written into memory: its bytes and the writer's report.
struct Written
{
    // Everything written, line ends included.
    QByteArray bytes;
    // The writer's counts and lists: records, bytes, code page, replaced characters and cut
    // values.
    FileReport report;
};
// Goes through write rather than writeInto, so no folder, lock or temporary file is involved. Any
// exception the writer throws leaves this function, which the callers that use thrownBy depend on.
Written writtenInMemory(const RecordLayout &layout, TableCursor &rows,
                        const QString &codePage = QStringLiteral("windows-1252"))
{
    QBuffer buffer;
    // Opened write-only, as a file would be; data() then holds every byte that write produced.
    buffer.open(QIODevice::WriteOnly);
    const FileReport report = ExportFileWriter(layout, CodePage(codePage)).write(rows, buffer);
    return {buffer.data(), report};
}

// EMPRESAS.TXT and NOTASENT.TXT of one record each, written into folder.
void writeTwoFiles(ExportFolder &folder)
{
    // Both writers share one code page. Each writeInto leaves its file under a temporary name
    // until the folder's commit, as fileAppearsOnlyWhenCommitted shows.
    const CodePage codePage(QStringLiteral("windows-1252"));
    const Sample e = empresasRow();
    TableCursor empresas(e.columns, {e.row});
    ExportFileWriter(exportLayout(ExportFile::Empresas), codePage).writeInto(empresas, folder);
    const Sample n = notasEntRow();
    TableCursor notas(n.columns, {n.row});
    ExportFileWriter(exportLayout(ExportFile::NotasEnt), codePage).writeInto(notas, folder);
}

Sample notasEn1Row()
{
    // Sixteen columns for fourteen fields: the values of id_item_especie_nota (77) and
    // sequencial_nota_entrada (901) appear in no field, and the price 9.875 rounds to
    // "000000000009.88".
    return {{"numero_item_NF", "id_item_especie_nota", "sequencial_nota_entrada", "nrnf", "data_emissao", "cnpjcpf",
             "codigo_produto", "quantidade_cabecas", "peso_vivo_cabeca", "peso_da_carcaca", "preco_por_quilo",
             "inscricao_estadual", "data_abate", "tipo_peso", "codigo_natureza_operacao", "aliquota_icms"},
            {num(1), num(77), num(901), "123456", QDate(2024, 3, 15), "12345678909", num(3101), num(12), 5400.25,
             5400.25, 9.875, "12.345.678/9", QDate(2024, 3, 16), "V", "1101", 12.0}};
}

// What call threw as E, its message; something else when it threw nothing.
template<typename E>
QString thrownBy(const std::function<void()> &call)
{
    // Only E is caught. An exception of any other type leaves thrownBy and fails the test, and a
    // call that returns normally yields the placeholder, which never equals an expected message.
    try {
        call();
    } catch (const E &error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// Read bits for everyone and no write bit, so QFile::setPermissions with this value makes a file
// read-only for all.
constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// What a run refused a folder with while a run of process pid held it.
QString inUse(const QString &folder, qint64 pid)
{
    // Compared whole, so the folder goes through toNativeSeparators and the host is this machine's
    // name, as the run builds them.
    return QStringLiteral(
               "A pasta %1 está em uso por outra exportação (processo %2 em %3); tente de novo quando ela terminar.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(pid)
        .arg(QSysInfo::machineHostName());
}

// The lock file of a run of this process.
QByteArray ourLock()
{
    // A lock file holds the process id, a space, the host name and a newline; a run that takes a
    // folder over writes this in place of the old content.
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Writes the rows into the folder under a fault; what it threw.
using FaultyWrite = std::function<QString(ExportFileWriter &, TableCursor &, ExportFolder &)>;
// Does something to an earlier file at path, through viewer when it needs another process.
using HoldEarlier = std::function<void(Holder &viewer, const QString &path)>;

} // namespace

// Lets the two function types be stored in QTest data columns like any other value.
Q_DECLARE_METATYPE(FaultyWrite)
Q_DECLARE_METATYPE(HoldEarlier)

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a file and one query row with the expected record cut into its fields, so
    // every expected field shows its width; records() joins them before comparing.
    void records_data()
    {
        QTest::addColumn<ExportFile>("file");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QStringList>("fields");

        const Sample e = empresasRow();
        // The registration "096/1234567" keeps only its digits, zero-padded to 14, while the city
        // takes 35 places: 10 letters and 25 spaces.
        QTest::newRow("EMPRESAS") << ExportFile::Empresas << e.columns << e.row
                                  << QStringList{"12345678000195",
                                                 "00000961234567",
                                                 "AÇOUGUE BOI GORDO LTDA                  ",
                                                 "SANTA ROSA                         ",
                                                 "RS",
                                                 "V"};

        const Sample p = prodFrigRow();
        // The product code 4021 is zero-padded to 14, while the null CODIGO_AGREGAR gives 14
        // spaces, not zeros.
        QTest::newRow("PRODFRIG") << ExportFile::ProdFrig << p.columns << p.row
                                  << QStringList{"00000000004021", "PICANHA BOVINA RESFRIADA                ",
                                                 "              "};

        // The invoice number is cut to 6 here and kept whole in the item file; an empty
        // slaughter type makes the record one character short.
        Sample ne = notasEntRow();
        // RecordBuilder cuts this to "123456" and returns the record without refusing it; the same
        // value is refused only when the record goes through ExportFileWriter (see refusals).
        ne.row[0] = QStringLiteral("1234567");
        ne.row[9] = QStringLiteral("");
        // The null gta gives six spaces, and "ISENTO" is padded with spaces on the right, not
        // zeros, to 14.
        QTest::newRow("NOTASENT") << ExportFile::NotasEnt << ne.columns << ne.row
                                  << QStringList{"123456",        "20240315", "00012345678909", "R", "000000045230.50",
                                                 "      ",        "000015",   "000017",         "N", "",
                                                 "ISENTO        "};

        Sample n1 = notasEn1Row();
        // Kept whole in NOTASEN1, this makes a record of 129 characters. The registration
        // "12.345.678/9" keeps only its digits and is zero-padded to 14.
        n1.row[3] = QStringLiteral("1234567");
        QTest::newRow("NOTASEN1") << ExportFile::NotasEn1 << n1.columns << n1.row
                                  << QStringList{"1234567", "20240315",        "00012345678909",  "00000000003101",
                                                 "00012",   "000000005400.25", "000000005400.25", "000000000009.88",
                                                 "001",     "00000123456789",  "20240316",        "V",
                                                 "1101",    "012.00"};

        const Sample sai = notasSaiRow();
        // Here the registration "isento" keeps its letters and is zero-padded on the left, while
        // NOTASENT pads "ISENTO" with spaces on the right.
        QTest::newRow("NOTASSAI") << ExportFile::NotasSai << sai.columns << sai.row << QStringList{"088123",
                                                                                                   "20240331",
                                                                                                   "98765432000110",
                                                                                                   "000000010250.00",
                                                                                                   "000000001230.00",
                                                                                                   "000000000000.00",
                                                                                                   "S",
                                                                                                   "00000000isento",
                                                                                                   "5101"};

        // Cut to 14 here, where the entry item file leaves them whole.
        Sample sa1 = notasSa1Row();
        // Fifteen and sixteen digits both keep their first 14, so a cut drops the tail:
        // "123456789012345" gives "12345678901234".
        sa1.row[4] = QStringLiteral("123456789012345");
        sa1.row[5] = QStringLiteral("1234567890123456");
        // The item number 2 comes out as "002" after the value fields, so field order is the
        // layout's, not the query's.
        QTest::newRow("NOTASSA1") << ExportFile::NotasSa1 << sa1.columns << sa1.row << QStringList{"088123",
                                                                                                   "20240331",
                                                                                                   "12345678901234",
                                                                                                   "12345678901234",
                                                                                                   "000000000010.00",
                                                                                                   "000000000254.37",
                                                                                                   "000000000031.90",
                                                                                                   "E",
                                                                                                   "002",
                                                                                                   "000000123-4567",
                                                                                                   "1202",
                                                                                                   "017.00"};
    }
    void records()
    {
        QFETCH(ExportFile, file);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, row);
        QFETCH(QStringList, fields);
        TableCursor rows(columns, {row});
        QString record;
        // The builder takes the cursor at construction, where it already resolves the columns (see
        // missingColumnFails); build then fills record from the row.
        RecordBuilder(exportLayout(file), rows).build(record);
        QCOMPARE(record, fields.join(QString()));
    }

    void nominalWidths()
    {
        // Each width is the sum of the layout's field widths, for example EMPRESAS 14 + 14 + 40 +
        // 35 + 2 + 1 = 106; written records add CR LF, 108 bytes for EMPRESAS.
        QCOMPARE(exportLayout(ExportFile::Empresas).nominalWidth(), 106);
        QCOMPARE(exportLayout(ExportFile::ProdFrig).nominalWidth(), 68);
        QCOMPARE(exportLayout(ExportFile::NotasEnt).nominalWidth(), 78);
        // This 128 counts six places for the invoice number, the width the refusal message gives
        // nrnf in NOTASEN1.
        QCOMPARE(exportLayout(ExportFile::NotasEn1).nominalWidth(), 128);
        QCOMPARE(exportLayout(ExportFile::NotasSai).nominalWidth(), 92);
        QCOMPARE(exportLayout(ExportFile::NotasSa1).nominalWidth(), 115);
    }

    void missingColumnFails()
    {
        TableCursor rows({"cnpjcpf", "inscricao_estadual", "razao_social", "cidade", "uf"},
                         {{"1", "2", "3", "4", "RS"}});
        // The row lacks tipo_cliente. The constructor throws before any build, so a query that is
        // missing a column fails before any record is made.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, RecordBuilder(exportLayout(ExportFile::Empresas), rows));
    }

    // One row: one record, its line end, the code page's bytes, no byte-order mark.
    void oneRowFileBytes()
    {
        Sample e = empresasRow();
        // Ten characters, two of which windows-1252 lacks; each missing one becomes a single "?",
        // so the name still takes 10 bytes and 30 spaces to fill its 40.
        e.row[2] = QStringLiteral("ÇÃO € Łódź");
        TableCursor rows(e.columns, {e.row});
        const auto [bytes, report] = writtenInMemory(exportLayout(ExportFile::Empresas), rows);

        const QByteArray expected = QByteArray("1234567800019500000961234567")
            + QByteArray("\xC7\xC3O \x80 ?\xF3"
                         "d?")
            + QByteArray(30, ' ') + QByteArray("SANTA ROSA") + QByteArray(25, ' ') + "RSV\r\n";
        QCOMPARE(bytes, expected);
        QCOMPARE(report.records, 1);
        // One record of 106 plus CR LF.
        QCOMPARE(report.bytes, 108);
        QCOMPARE(report.codePage, QStringLiteral("windows-1252"));
        QCOMPARE(report.replacedCharacters, 2);
    }

    // Values padded to their field fit; a one-letter code of two letters stops the file
    // at its record.
    void recordOfAnotherWidthIsRefused()
    {
        Sample e = empresasRow();
        // Four copies of the sample, of which only the third breaks the width, so the message must
        // name registro 3 and that row's cnpjcpf.
        QList<QVariantList> table{e.row, e.row, e.row, e.row};
        table[1][4] = QStringLiteral("R");   // S2 pads: still 106
        table[2][5] = QStringLiteral("VP");  // a two-letter code: 107
        table[3][0] = QStringLiteral("123"); // Z14 pads: still 106
        TableCursor rows(e.columns, table);
        QCOMPARE(thrownBy<RecordRefused>([&] { writtenInMemory(exportLayout(ExportFile::Empresas), rows); }),
                 QStringLiteral("EMPRESAS.TXT, registro 3 (CNPJ/CPF 12345678000195): o valor \"VP\" do campo "
                                "tipo_cliente ocupa 2 posições, e o campo tem 1 posição."));
    }

    // Widths are the bytes written: control characters become spaces and never split a
    // record; a character the page lacks is one "?"; a record that one the converter
    // drops, or a pair written as one "?", makes shorter is refused.
    void recordsKeepTheirWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("refusal");
        // Builds the expected 40-byte razao_social field from its leading bytes: "BOI ? GORDO"
        // (11) plus 29 spaces, for example.
        const auto padded = [](const QByteArray &text, int width) {
            return text + QByteArray(width - text.size(), ' ');
        };
        // CR and LF each become one space, so the value keeps its 11 characters and the record
        // keeps a single line end.
        QTest::newRow("CR LF") << QStringLiteral("JOÃO\r\nSILVA") << padded("JO\xC3O  SILVA", 40) << QString();
        QTest::newRow("TAB, NUL, DEL") << QStringLiteral("A\tB\0C\u007FD") << padded("A B C D", 40) << QString();
        QTest::newRow("lone LF at the end") << QStringLiteral("BOI GORDO\n") << padded("BOI GORDO ", 40) << QString();
        QTest::newRow("character the page lacks")
            << QStringLiteral("BOI 中 GORDO") << padded("BOI ? GORDO", 40) << QString();
        const QString prefix = QStringLiteral("EMPRESAS.TXT, registro 1 (CNPJ/CPF 12345678000195): o valor ");
        // The emoji is a surrogate pair that fills two positions when padded to 40 but is written
        // as one "?": 12 positions plus 28 spaces give 39 bytes, so the record is refused.
        QTest::newRow("emoji") << QStringLiteral("BOI \U0001F402 GORDO") << QByteArray()
                               << prefix
                + QStringLiteral("\"BOI \U0001F402 GORDO\" do campo razao_social ocupa 39 bytes na página de "
                                 "código windows-1252, e o campo tem 40 posições.");
        // The zero-width space counts as one of nine positions, padded with 31 spaces, but the
        // converter drops it, which leaves 39 bytes.
        QTest::newRow("zero-width space") << QStringLiteral("BOI\u200BGORDO") << QByteArray()
                                          << prefix
                + QStringLiteral("\"BOI\u200BGORDO\" do campo razao_social ocupa 39 bytes na página de "
                                 "código windows-1252, e o campo tem 40 posições.");
    }
    void recordsKeepTheirWidth()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        QFETCH(QString, refusal);
        Sample e = empresasRow();
        e.row[2] = name;
        // An untouched second row follows, so a control character that split the first record
        // would show up as an extra line end or a shifted second record.
        TableCursor rows(e.columns, {e.row, empresasRow().row});
        if (!refusal.isEmpty()) {
            QCOMPARE(thrownBy<RecordRefused>([&] { writtenInMemory(exportLayout(ExportFile::Empresas), rows); }),
                     refusal);
            return;
        }
        const auto [bytes, report] = writtenInMemory(exportLayout(ExportFile::Empresas), rows);
        const QByteArray second = "1234567800019500000961234567"
                                  "A\xC7OUGUE BOI GORDO LTDA"
            + QByteArray(18, ' ') + "SANTA ROSA" + QByteArray(25, ' ') + "RSV\r\n";
        QCOMPARE(bytes,
                 "1234567800019500000961234567" + field + "SANTA ROSA" + QByteArray(25, ' ') + "RSV\r\n" + second);
        // Exactly two CR LF and no bare LF: no LF inside a value survived as a line break.
        QCOMPARE(bytes.count("\r\n"), 2);
        QCOMPARE(bytes.count('\n'), 2);
        // Padding to fit is not a cut, since none of these values was longer than 40.
        QCOMPARE(report.cutValues, 0);
    }

    // Whatever byte the page's converter marks a missing character with, the file has
    // "?", and the report names the character.
    void missingCharactersAreQuestionMarks_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QStringList>("replaced");
        QTest::newRow("windows-1252") << "windows-1252" << QByteArray("\xC7 ? \x80") << QStringList{"中"};
        QTest::newRow("IBM850") << "IBM850" << QByteArray("\x80 ? ?") << QStringList{"中", "€"};
        QTest::newRow("ISO-8859-1") << "ISO-8859-1" << QByteArray("\xC7 ? ?") << QStringList{"中", "€"};
    }
    void missingCharactersAreQuestionMarks()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, field);
        QFETCH(QStringList, replaced);
        // A one-field layout of five places: "Ç 中 €" is exactly five characters, so the bytes show
        // the conversion alone, without padding or cut.
        const RecordLayout layout{QStringLiteral("T.TXT"), {{QStringLiteral("col"), FieldRule::SpacesCut, 5}}};
        TableCursor rows({QStringLiteral("col")}, {{QStringLiteral("Ç 中 €")}});
        // Only the code page changes between rows: none of the three has 中, and IBM850 and
        // ISO-8859-1 also lack the euro sign.
        const auto [bytes, report] = writtenInMemory(layout, rows, codePage);
        QCOMPARE(bytes, field + "\r\n");
        QList<ReplacedCharacter> expected;
        // Each replaced character is expected in record 1, column col, in the order it appears in
        // the value.
        for (const QString &character : replaced)
            expected.append({1, QStringLiteral("col"), character});
        QCOMPARE(report.firstReplaced, expected);
        QCOMPARE(report.replacedCharacters, replaced.size());
    }

    // Characters the page lacks are counted and the first ten named by record, field and
    // character; a "?" of the value itself is none of them.
    void replacedCharactersAreReported()
    {
        Sample e = empresasRow();
        // Six copies. The list index is zero-based, so table[1] is record 2 and table[3] is record
        // 4 in the report.
        QList<QVariantList> table(6, e.row);
        table[1][2] = QStringLiteral("AÇOUGUE ŐRSÉG ✓ LTDA?"); // Ő and ✓; the "?" is the name's
        table[3][3] = QStringLiteral("ŐŐŐŐŐŐŐŐŐ");             // nine in the city
        // A typed "?" with nothing the page lacks adds nothing to the count.
        table[4][2] = QStringLiteral("WHY? BECAUSE");
        TableCursor rows(e.columns, table);
        const auto [bytes, report] = writtenInMemory(exportLayout(ExportFile::Empresas), rows);
        // Two in record 2 and nine in record 4 make 11. The list stops at ten, so it holds the two
        // from razao_social and eight of the nine from cidade.
        QCOMPARE(report.replacedCharacters, 11);
        const ReplacedCharacter cidade{4, QStringLiteral("cidade"), QStringLiteral("Ő")};
        QCOMPARE(report.firstReplaced,
                 (QList<ReplacedCharacter>{{2, QStringLiteral("razao_social"), QStringLiteral("Ő")},
                                           {2, QStringLiteral("razao_social"), QStringLiteral("✓")},
                                           cidade,
                                           cidade,
                                           cidade,
                                           cidade,
                                           cidade,
                                           cidade,
                                           cidade,
                                           cidade}));
        // Index 1 of the split is record 2: its typed "?" stays, and each of the two missing
        // characters becomes a "?".
        QVERIFY(bytes.split('\n')[1].contains("A\xC7OUGUE ?RS\xC9G ? LTDA?"));
    }

    // Text values cut to fit are counted and the first ten named; the bytes are the rules'.
    void cutValuesAreReported()
    {
        Sample ne = notasEntRow();
        ne.row[5] = QStringLiteral("4711234"); // a transit guide of 7 digits: cut to 6 in every record
        // Twelve copies, so every record but the last cuts gta.
        QList<QVariantList> table(12, ne.row);
        table[2][10] = QStringLiteral("123.456.789.012.345"); // 15 digits for 14 places
        // The last record's guide has six digits and is not cut: 11 cut guides plus the one
        // registration make 12.
        table[11][5] = QStringLiteral("471123");
        TableCursor rows(ne.columns, table);
        const auto [bytes, report] = writtenInMemory(exportLayout(ExportFile::NotasEnt), rows);
        QCOMPARE(report.cutValues, 12);
        const QString gta = QStringLiteral("gta");
        // Cuts are listed in record order and, within a record, in field order: gta comes before
        // inscricao_estadual in record 3.
        QCOMPARE(report.firstCutValues,
                 (QList<CutValue>{{1, gta},
                                  {2, gta},
                                  {3, gta},
                                  {3, QStringLiteral("inscricao_estadual")},
                                  {4, gta},
                                  {5, gta},
                                  {6, gta},
                                  {7, gta},
                                  {8, gta},
                                  {9, gta}}));
        const QList<QByteArray> records = bytes.split('\n');
        // Splitting on LF leaves each record's CR at its end; the guide keeps its first six
        // digits, "471123".
        QCOMPARE(records.first(),
                 QByteArray("123456"
                            "20240315"
                            "00012345678909"
                            "R"
                            "000000045230.50"
                            "471123"
                            "000015"
                            "000017"
                            "N"
                            "N"
                            "ISENTO        \r"));
        // The dotted registration is reduced to its 15 digits and then to the first 14, which
        // drops the last "5".
        QVERIFY(records[2].endsWith("12345678901234\r"));
        // Cuts and replacements are counted apart, and nothing here is outside windows-1252.
        QCOMPARE(report.replacedCharacters, 0);
    }

    // The record checker: a value that the layout cannot carry without losing digits or
    // shifting what follows stops the file at its record, naming it; a value at the edge
    // of its field passes.
    void refusals_data()
    {
        QTest::addColumn<ExportFile>("file");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal"); // empty: the record is written

        // Adds one data row; an empty refusal means the record must be written.
        const auto row = [](const char *name, ExportFile file, const char *column, const QVariant &value,
                            const char *refusal) {
            QTest::newRow(name) << file << QString::fromLatin1(column) << value << QString::fromUtf8(refusal);
        };
        using F = ExportFile;
        // Nine characters, one of which windows-1252 drops: 40 positions once padded, but 39
        // bytes.
        const QVariant zws = QStringLiteral("BOI\u200BGORDO");

        // Zn, cut: a number longer than its field.
        row("Z6 cut, seven digits", F::NotasEnt, "nrnf", "1234567",
            "NOTASENT.TXT, registro 1 (nota 1234567): o valor \"1234567\" do campo nrnf ocupa 7 posições, "
            "e o campo tem 6 posições.");
        row("Z14 cut, punctuated CNPJ", F::Empresas, "cnpjcpf", "12.345.678/0001-95",
            "EMPRESAS.TXT, registro 1 (CNPJ/CPF 12.345.678/0001-95): o valor \"12.345.678/0001-95\" do campo "
            "cnpjcpf ocupa 18 posições, e o campo tem 14 posições.");
        row("Z14 cut, product code of 15 digits", F::ProdFrig, "codigo_produto", "123456789012345",
            "PRODFRIG.TXT, registro 1 (produto 123456789012345): o valor \"123456789012345\" do campo "
            "codigo_produto ocupa 15 posições, e o campo tem 14 posições.");
        row("Z14 cut, item's product code", F::NotasSa1, "codigo_produto", "1234567890123456",
            "NOTASSA1.TXT, registro 1 (nota 88123, produto 1234567890123456): o valor \"1234567890123456\" do "
            "campo codigo_produto ocupa 16 posições, e o campo tem 14 posições.");
        // Trailing blanks do not count against Z6: six digits and two spaces pass.
        row("Z6 cut, six digits and blanks", F::NotasEnt, "nrnf", "123456  ", "");
        // Zn, uncut.
        row("Z14 uncut, 15 digits", F::NotasEn1, "cnpjcpf", "123456789012345",
            "NOTASEN1.TXT, registro 1 (nota 123456, produto 3101): o valor \"123456789012345\" do campo cnpjcpf "
            "ocupa 15 posições, e o campo tem 14 posições.");
        // An integer of six digits in a five-place field is refused rather than cut.
        row("Z5 uncut, 123456 head", F::NotasEn1, "quantidade_cabecas", num(123456),
            "NOTASEN1.TXT, registro 1 (nota 123456, produto 3101): o valor \"123456\" do campo quantidade_cabecas "
            "ocupa 6 posições, e o campo tem 5 posições.");
        row("Z3 uncut, item 1000", F::NotasSa1, "numero_item_NF", num(1000),
            "NOTASSA1.TXT, registro 1 (nota 88123, produto 4021): o valor \"1000\" do campo numero_item_NF "
            "ocupa 4 posições, e o campo tem 3 posições.");
        // Sn, uncut, and the one-letter codes.
        row("S2 uncut, three letters", F::Empresas, "uf", "RSX",
            "EMPRESAS.TXT, registro 1 (CNPJ/CPF 12345678000195): o valor \"RSX\" do campo uf ocupa 3 posições, "
            "e o campo tem 2 posições.");
        row("S4 uncut, five digits", F::NotasSai, "codigo_natureza_operacao", "51011",
            "NOTASSAI.TXT, registro 1 (nota 88123): o valor \"51011\" do campo codigo_natureza_operacao ocupa "
            "5 posições, e o campo tem 4 posições.");
        // An empty value and a null are refused alike, both shown as "": a one-letter code must
        // have its letter.
        row("as stored, empty", F::NotasEnt, "tipo_abate", "",
            "NOTASENT.TXT, registro 1 (nota 123456): o valor \"\" do campo tipo_abate ocupa 0 posições, e o "
            "campo tem 1 posição.");
        row("as stored, null", F::NotasEnt, "tipo_abate", kNull,
            "NOTASENT.TXT, registro 1 (nota 123456): o valor \"\" do campo tipo_abate ocupa 0 posições, e o "
            "campo tem 1 posição.");
        row("as stored, two letters", F::NotasSai, "operacao_categoria", "SE",
            "NOTASSAI.TXT, registro 1 (nota 88123): o valor \"SE\" do campo operacao_categoria ocupa 2 posições, "
            "e o campo tem 1 posição.");
        // Amount.
        row("amount of a trillion", F::NotasEnt, "valor_total", 1e12,
            "NOTASENT.TXT, registro 1 (nota 123456): o valor \"1000000000000\" do campo valor_total ocupa "
            "16 posições, e o campo tem 15 posições.");
        row("amount of 1.5 trillion", F::NotasSai, "valor_total", 1.5e12,
            "NOTASSAI.TXT, registro 1 (nota 88123): o valor \"1500000000000\" do campo valor_total ocupa "
            "16 posições, e o campo tem 15 posições.");
        row("amount of -10", F::NotasEnt, "valor_total", -10.0,
            "NOTASENT.TXT, registro 1 (nota 123456): o valor \"-10\" do campo valor_total é negativo, e o campo "
            "não tem lugar para o sinal.");
        row("amount of -2 in an item", F::NotasSa1, "peso", -2.0,
            "NOTASSA1.TXT, registro 1 (nota 88123, produto 4021): o valor \"-2\" do campo peso é negativo, e o "
            "campo não tem lugar para o sinal.");
        // The largest two-decimal amount that fits: 12 digits, the point and 2 decimals make 15.
        row("amount just below a trillion", F::NotasEnt, "valor_total", 999999999999.99, "");
        // This rounds to zero at two decimals and is written, not refused as negative.
        row("amount that rounds to zero", F::NotasEnt, "valor_total", -0.001, "");
        // Rate.
        row("rate of 1000", F::NotasEn1, "aliquota_icms", 1000.0,
            "NOTASEN1.TXT, registro 1 (nota 123456, produto 3101): o valor \"1000\" do campo aliquota_icms "
            "ocupa 7 posições, e o campo tem 6 posições.");
        row("rate of -12", F::NotasSa1, "aliquota_icms_nfe", -12.0,
            "NOTASSA1.TXT, registro 1 (nota 88123, produto 4021): o valor \"-12\" do campo aliquota_icms_nfe é "
            "negativo, e o campo não tem lugar para o sinal.");
        row("rate of 999.99", F::NotasEn1, "aliquota_icms", 999.99, "");
        // Number6.
        row("number6 of seven digits", F::NotasEn1, "nrnf", "1234567",
            "NOTASEN1.TXT, registro 1 (nota 1234567, produto 3101): o valor \"1234567\" do campo nrnf ocupa "
            "7 posições, e o campo tem 6 posições.");
        // A negative invoice number is refused, and the message names the invoice as "-5".
        row("number6 of -5", F::NotasEn1, "nrnf", num(-5),
            "NOTASEN1.TXT, registro 1 (nota -5, produto 3101): o valor \"-5\" do campo nrnf é negativo, e o "
            "campo não tem lugar para o sinal.");
        row("number6 of 999999", F::NotasEn1, "nrnf", num(999999), "");
        // Texts keep their cut; a character the page drops shortens the record in bytes.
        row("S40 cut, 45 characters", F::Empresas, "razao_social",
            QStringLiteral("FRIGORÍFICO E COMÉRCIO DE CARNES SANTA ROSA SA"), "");
        row("S40 cut, character the page drops", F::ProdFrig, "descricao_produto", zws,
            "PRODFRIG.TXT, registro 1 (produto 4021): o valor \"BOI\u200BGORDO\" do campo descricao_produto ocupa "
            "39 bytes na página de código windows-1252, e o campo tem 40 posições.");
        // In NOTASSAI a 15-digit registration is cut to 14 and written, while NOTASEN1 refuses a
        // 15-digit cnpjcpf.
        row("state registration of 15 digits", F::NotasSai, "inscricao_estadual", "123456789012345", "");
    }
    void refusals()
    {
        QFETCH(ExportFile, file);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        // One sample per file; each case changes one column of a copy.
        const std::map<ExportFile, Sample> samples{
            {ExportFile::Empresas, empresasRow()}, {ExportFile::ProdFrig, prodFrigRow()},
            {ExportFile::NotasEnt, notasEntRow()}, {ExportFile::NotasEn1, notasEn1Row()},
            {ExportFile::NotasSai, notasSaiRow()}, {ExportFile::NotasSa1, notasSa1Row()}};
        Sample sample = samples.at(file);
        // Case-insensitive, because the cases name columns as the layouts do while some queries
        // use capitals, for example codigo_produto against CODIGO_PRODUTO.
        const auto found = std::find_if(sample.columns.cbegin(), sample.columns.cend(), [&](const QString &name) {
            return name.compare(column, Qt::CaseInsensitive) == 0;
        });
        const qsizetype at = found == sample.columns.cend() ? -1 : found - sample.columns.cbegin();
        // A case that names no column of the sample fails here instead of writing an unchanged
        // row.
        QVERIFY(at >= 0);
        sample.row[at] = value;
        // A good record first: the refused one is named by its place in the file.
        Sample good = samples.at(file);
        // The good row follows the changed one, so a case that passes must still produce two
        // records.
        TableCursor rows(sample.columns, {sample.row, good.row});
        const RecordLayout &layout = exportLayout(file);
        if (refusal.isEmpty()) {
            const auto [bytes, report] = writtenInMemory(layout, rows);
            QCOMPARE(report.records, 2);
            // Both records have the nominal width plus CR LF, 2 × (106 + 2) = 216 for EMPRESAS, so
            // a cut value must not change a record's length.
            QCOMPARE(bytes.size(), 2 * (layout.nominalWidth() + 2));
            return;
        }
        QCOMPARE(thrownBy<RecordRefused>([&] { writtenInMemory(layout, rows); }), refusal);
        // The same record after a good one is the second.
        TableCursor later(sample.columns, {good.row, sample.row});
        // Only the record number changes; the record's identity in the message (nota, CNPJ,
        // produto) comes from the refused row itself.
        QCOMPARE(thrownBy<RecordRefused>([&] { writtenInMemory(layout, later); }),
                 QString(refusal).replace(QStringLiteral(", registro 1 "), QStringLiteral(", registro 2 ")));
    }

    void failingDeviceThrows()
    {
        // A device that takes a few bytes and then refuses.
        class FailDevice : public QIODevice
        {
        public:
            // Never read, since the device is opened write-only.
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *, qint64 len) override
            {
                // Once its 500 bytes are used up, every further write fails.
                if (m_left <= 0)
                    return -1;
                // Accepts at most what is left, so a write can be partial.
                const qint64 n = qMin(len, m_left);
                m_left -= n;
                return n;
            }
            qint64 m_left = 500;
        } device;
        device.open(QIODevice::WriteOnly);
        const Sample e = empresasRow();
        // 2000 records of 108 bytes are far more than 500, so a write must fail, and the writer
        // must turn that failure into FileError.
        TableCursor rows(e.columns, QList<QVariantList>(2000, e.row));
        QVERIFY_THROWS_EXCEPTION(
            FileError,
            ExportFileWriter(exportLayout(ExportFile::Empresas), CodePage(QStringLiteral("windows-1252")))
                .write(rows, device));
    }

    // The records go to a temporary file in the target folder; the final name appears
    // only when the run's set is committed.
    void fileAppearsOnlyWhenCommitted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("EMPRESAS.TXT"));
        const Sample e = empresasRow();
        TableCursor rows(e.columns, QList<QVariantList>(3, e.row));
        ExportFileWriter writer(exportLayout(ExportFile::Empresas), CodePage(QStringLiteral("windows-1252")));
        QStringList namesWhileWriting;
        // Called with the running count while writing; the list keeps the folder as seen at the
        // last call, before commit.
        writer.setRecordsWritten([&](qint64) { namesWhileWriting = entries(dir.path()); });

        ExportFolder folder(dir.path());
        const FileReport report = writer.writeInto(rows, folder);
        // The lock file and one temporary file, and nothing under the final name yet.
        QCOMPARE(namesWhileWriting.size(), 2);
        QVERIFY2(namesWhileWriting.contains(QStringLiteral(".agregar.lock")), qPrintable(namesWhileWriting.join(u' ')));
        // writeInto returns with the folder as the last progress call saw it: the file is written
        // but not yet moved.
        QCOMPARE(entries(dir.path()), namesWhileWriting);
        folder.commit();

        // The lock stays while folder lives; it goes when the folder is destroyed, as
        // oneRunPerFolder shows.
        QCOMPARE(entries(dir.path()), (QStringList{".agregar.lock", "EMPRESAS.TXT"}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Three records of 106 plus CR LF.
        QCOMPARE(file.size(), 3 * 108);
        // As the run reports it: the folder as given, the system's separator, the name.
        QCOMPARE(report.path, dir.path() + QDir::separator() + QStringLiteral("EMPRESAS.TXT"));
        // The committed file can be read by others, not only by its owner.
        QVERIFY(file.permissions() & QFileDevice::ReadOther);
    }

    // A run that fails part-way through a file leaves the earlier file as it was.
    void failureKeepsTheEarlierFile_data()
    {
        QTest::addColumn<FaultyWrite>("write");
        QTest::addColumn<QString>("thrown"); // %1 stands for the file's path
        QTest::newRow("row fetch fails") << FaultyWrite(
            [](ExportFileWriter &writer, TableCursor &rows, ExportFolder &folder) {
                // The test expects failAtRow(4000) to be reported as registro 4001.
                rows.failAtRow(4000);
                return thrownBy<DatabaseError>([&] { writer.writeInto(rows, folder); });
            }) << "EMPRESAS.TXT, registro 4001: fetch failed";
        // The disk fills half-way through a block of records, on every system.
        QTest::newRow("disk full after 100000 bytes")
            << FaultyWrite([](ExportFileWriter &writer, TableCursor &rows, ExportFolder &folder) {
                   // 100000 bytes is well under the 540000 this run writes and not a multiple of
                   // 108, so the failure falls inside a record.
                   folder.setDiskFullAfter(100000);
                   return thrownBy<FileError>([&] { writer.writeInto(rows, folder); });
               })
            << QStringLiteral("%1: ") + Faults::diskFull();
        // Only where the system can cap a file's size; the failure then carries the system's own
        // EFBIG text.
        if (hasFileSizeLimit()) {
            QTest::newRow("file system full")
                << FaultyWrite([](ExportFileWriter &writer, TableCursor &rows, ExportFolder &folder) {
                       // No file may grow beyond 100 KB: writes past that fail as on a full disk.
                       const FileSizeLimit limit(100 * 1024);
                       return thrownBy<FileError>([&] { writer.writeInto(rows, folder); });
                   })
                << QStringLiteral("%1: ") + qt_error_string(EFBIG);
        }
    }
    void failureKeepsTheEarlierFile()
    {
        QFETCH(FaultyWrite, write);
        QFETCH(QString, thrown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("EMPRESAS.TXT"));
        writeEarlier({path});
        const Sample e = empresasRow();
        TableCursor rows(e.columns, QList<QVariantList>(5000, e.row)); // some 540 KB
        ExportFileWriter writer(exportLayout(ExportFile::Empresas), CodePage(QStringLiteral("windows-1252")));
        {
            ExportFolder folder(dir.path());
            // The folder is destroyed at the end of this block, so its cleanup has run before the
            // listing below.
            QCOMPARE(write(writer, rows, folder), thrown.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path)));
        }
        // Neither the lock nor any temporary file is left, and the earlier file is unchanged.
        QCOMPARE(entries(dir.path()), QStringList{"EMPRESAS.TXT"});
        QCOMPARE(contents(path), QByteArray("from an earlier run\r\n"));
    }

    // A folder whose path is longer than Windows' old limit of 260 characters.
    void folderPastMaxPath()
    {
        QTemporaryDir dir;
        // 100 + 1 + 100 + 1 + 80 = 282 characters below the temporary folder alone.
        const QString deep = dir.filePath(QString(100, u'a') + u'/' + QString(100, u'b') + u'/' + QString(80, u'c'));
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(QDir::toNativeSeparators(deep).size() > 280);
        writeEarlier({deep + QStringLiteral("/EMPRESAS.TXT"), deep + QStringLiteral("/NOTASENT.TXT")});
        {
            ExportFolder folder(deep);
            writeTwoFiles(folder);
            // The check passes for an existing file at this depth, and commit then replaces both
            // files.
            folder.requireReplaceable(QStringLiteral("EMPRESAS.TXT"));
            folder.commit();
        }
        QCOMPARE(entries(deep), (QStringList{"EMPRESAS.TXT", "NOTASENT.TXT"}));
        QCOMPARE(twoFilesHold(deep), QStringLiteral("this run's"));
    }

    // A virus scanner or the search indexer opens a temporary file just written, as a
    // viewer does, without sharing its removal: the move still takes place. On Windows
    // the scanner's opening is refused while the run holds the file; elsewhere it does
    // not matter.
    void scannerOpensATemporaryFile()
    {
        QTemporaryDir dir;
        writeEarlier({dir.filePath(QStringLiteral("EMPRESAS.TXT")), dir.filePath(QStringLiteral("NOTASENT.TXT"))});
        Holder scanner;
        QString message;
        {
            ExportFolder folder(dir.path());
            writeTwoFiles(folder);
            // The temporaries follow the run's hidden naming, one for each of the two files.
            const QStringList temporaries = QDir(dir.path()).entryList({".agregar-*.tmp"}, QDir::Files | QDir::Hidden);
            QCOMPARE(temporaries.size(), 2);
            scanner.start(QStringLiteral("open"), dir.filePath(temporaries.last()));
            // Under Windows file rules the helper cannot open the file the run still holds and
            // never says "held"; elsewhere it keeps the file open through the commit.
            QCOMPARE(scanner.holds(), !Faults::hasWindowsFileRules());
            try {
                folder.commit();
            } catch (const FileError &error) {
                message = error.message();
            }
        }
        // Released only after the folder block, so where it held the file it kept it open through
        // the commit and the folder's end.
        scanner.release();
        QCOMPARE(message, QString());
        QCOMPARE(twoFilesHold(dir.path()), QStringLiteral("this run's"));
        QCOMPARE(entries(dir.path()), (QStringList{"EMPRESAS.TXT", "NOTASENT.TXT"}));
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        // The constructor throws for a folder that does not exist, and nothing is created, not
        // even that folder.
        QVERIFY_THROWS_EXCEPTION(FileError, ExportFolder(dir.filePath(QStringLiteral("nowhere"))));
        QCOMPARE(entries(dir.path()), QStringList{});
    }

    // A final name that is a folder is refused at the check, and also when it turns into
    // one after the check: nothing moves in.
    void finalNameThatIsAFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("EMPRESAS.TXT")));
        {
            ExportFolder folder(dir.path());
            // Refused while the directory exists; once it is removed, the same check passes.
            QVERIFY_THROWS_EXCEPTION(FileError, folder.requireReplaceable(QStringLiteral("EMPRESAS.TXT")));
            QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("EMPRESAS.TXT")));
            folder.requireReplaceable(QStringLiteral("EMPRESAS.TXT"));
            const Sample e = empresasRow();
            TableCursor rows(e.columns, {e.row});
            ExportFileWriter(exportLayout(ExportFile::Empresas), CodePage(QStringLiteral("windows-1252")))
                .writeInto(rows, folder);
            // The directory comes back after the check and the write, so commit has to notice it
            // by itself.
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("EMPRESAS.TXT")));
            QVERIFY_THROWS_EXCEPTION(FileError, folder.commit());
        }
        // Files only: the EMPRESAS.TXT directory remains, but no lock, temporary or export file
        // does.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // One run per folder: a second one stops at once and names the owner; the lock file
    // of a run that ended without removing it is taken over.
    void oneRunPerFolder()
    {
        QTemporaryDir dir;
        {
            ExportFolder first(dir.path());
            // The same process counts as another run: the second folder is refused with this
            // process's id.
            QCOMPARE(thrownBy<FileError>([&] { ExportFolder second(dir.path()); }),
                     inUse(dir.path(), QCoreApplication::applicationPid()));
        }
        // Destroying the first folder removed its lock.
        QCOMPARE(entries(dir.path()), QStringList{});

        // A lock that names another host, left behind; the next run replaces its content with its
        // own.
        QVERIFY(writeFile(dir.filePath(QStringLiteral(".agregar.lock")), "4194304 elsewhere\n"));
        {
            ExportFolder taken(dir.path());
            QCOMPARE(contents(dir.filePath(QStringLiteral(".agregar.lock"))), ourLock());
        }
        // The lock that was taken over is removed at the end too.
        QCOMPARE(entries(dir.path()), QStringList{});
    }

    // The temporary files a killed run left are removed by the next run; nothing else is.
    void leftoversOfAKilledRun()
    {
        QTemporaryDir dir;
        // Six characters between ".agregar-" and ".tmp", as in the run's own temporary names.
        const QStringList leftovers{".agregar-a1B2c3.tmp", ".agregar-ZZZZZZ.tmp"};
        // Three or seven characters, no leading dot, or another name altogether: all of these
        // stay.
        const QStringList kept{".agregar-abc.tmp", ".agregar-abcdefg.tmp", "agregar-abc123.tmp", "NOTAS.tmp"};
        for (const QString &name : leftovers + kept) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A directory under a matching name is left alone, and so is the symbolic link below.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".agregar-dir000.tmp")));
        QStringList expected = kept + QStringList{".agregar-dir000.tmp", ".agregar.lock"};
        if (Faults::hasLinksAndFifos()) {
            QVERIFY(Faults::makeSymbolicLink(dir.filePath(QStringLiteral("NOTAS.tmp")),
                                             dir.filePath(QStringLiteral(".agregar-link00.tmp"))));
            expected.append(QStringLiteral(".agregar-link00.tmp"));
        }

        // The cleanup happens in the constructor, and the lock it creates is among the expected
        // names.
        ExportFolder folder(dir.path());
        // Sorted to match entries(), which sorts by name.
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    }

    // A run of another process holds the folder: a run here stops, naming that process;
    // once the system has ended it, its lock file left behind, the next run takes the
    // folder over.
    void anotherProcessHoldsTheFolder()
    {
        QTemporaryDir dir;
        Holder otherRun(QStringLiteral("lock"), dir.path());
        // Stops here, with the helper's error, when it could not start or did not take the folder.
        QVERIFY2(otherRun.holds(), qPrintable(otherRun.problem()));
        QCOMPARE(thrownBy<FileError>([&] { ExportFolder folder(dir.path()); }),
                 inUse(dir.path(), otherRun.processId()));

        otherRun.kill();
        // The killed helper left only its lock file.
        QCOMPARE(entries(dir.path()), QStringList{".agregar.lock"});
        {
            ExportFolder taken(dir.path());
            // The run takes the stale lock over and writes its own process id and host into it.
            QCOMPARE(contents(dir.filePath(QStringLiteral(".agregar.lock"))), ourLock());
        }
        QCOMPARE(entries(dir.path()), QStringList{});
    }

    // A final name open in another process, or read-only: Windows will not replace it,
    // and the commit stops before it moves anything, the folder as it was. Elsewhere the
    // file is replaced, and the earlier file lends the new one its permissions.
    void finalNameInUseOrReadOnly_data()
    {
        QTest::addColumn<HoldEarlier>("hold");
        QTest::addColumn<QString>("refusal"); // %1 the file's path; empty where it is replaced
        // Windows refuses to replace a file that is open elsewhere or read-only; on other systems
        // both files are replaced.
        const bool refused = Faults::hasWindowsFileRules();
        QTest::newRow("open in another process") << HoldEarlier([](Holder &viewer, const QString &path) {
            viewer.start(QStringLiteral("open"), path);
            // QVERIFY here returns only from the lambda, so the test method checks
            // currentTestFailed after calling it.
            QVERIFY2(viewer.holds(), qPrintable(viewer.problem()));
        }) << (refused ? Faults::inUseElsewhere() : QString());
        QTest::newRow("read-only")
            << HoldEarlier([](Holder &, const QString &path) { QVERIFY(QFile::setPermissions(path, kReadOnly)); })
            << (refused ? QStringLiteral("%1 é somente leitura; a exportação não o substitui e não gravou nada.")
                        : QString());
    }
    void finalNameInUseOrReadOnly()
    {
        QFETCH(HoldEarlier, hold);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString empresas = dir.filePath(QStringLiteral("EMPRESAS.TXT"));
        const QString notas = dir.filePath(QStringLiteral("NOTASENT.TXT"));
        writeEarlier({empresas, notas});
        Holder viewer;
        // The hold is on NOTASENT.TXT, the second file, so a refusal also shows that EMPRESAS.TXT
        // was not moved.
        hold(viewer, notas);
        if (QTest::currentTestFailed())
            return;
        // Permissions before the run, to compare with the new file where the replace succeeds.
        const QFileDevice::Permissions before = QFile::permissions(notas);

        QString message;
        {
            ExportFolder folder(dir.path());
            writeTwoFiles(folder);
            try {
                folder.commit();
            } catch (const FileError &error) {
                message = error.message();
            }
        }
        // Released only after the folder block, so the helper's open file lasts through the
        // commit.
        viewer.release();
        const QFileDevice::Permissions after = QFile::permissions(notas);
        // Gives the owner write permission again, after after has been read, so the file is not
        // left read-only when QTemporaryDir removes the folder.
        QVERIFY(QFile::setPermissions(notas, kReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser));

        QCOMPARE(entries(dir.path()), (QStringList{"EMPRESAS.TXT", "NOTASENT.TXT"}));
        if (!refusal.isEmpty()) {
            QCOMPARE(message, refusal.arg(QDir::toNativeSeparators(notas)));
            // Both files are still the earlier run's, so the commit moved nothing.
            QCOMPARE(twoFilesHold(dir.path()), QStringLiteral("the earlier run's"));
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(twoFilesHold(dir.path()), QStringLiteral("this run's"));
            // The replacing file took over the earlier permissions, read-only ones included.
            QCOMPARE(after, before);
        }
    }

    // A temporary file the run writes: where another process may remove it, the commit
    // finds that out before it moves anything; Windows keeps it from being removed while
    // the run has it open.
    void temporaryFileRemovedDuringTheRun_data()
    {
        QTest::addColumn<bool>("removable");
        // One row per system: whether removal works is decided by the file rules, not by the test.
        if (Faults::hasWindowsFileRules())
            QTest::newRow("removal refused") << false;
        else
            QTest::newRow("removal found at commit") << true;
    }
    void temporaryFileRemovedDuringTheRun()
    {
        QFETCH(bool, removable);
        QTemporaryDir dir;
        const QString empresas = dir.filePath(QStringLiteral("EMPRESAS.TXT"));
        const QString notas = dir.filePath(QStringLiteral("NOTASENT.TXT"));
        writeEarlier({empresas, notas});
        QString message;
        {
            ExportFolder folder(dir.path());
            writeTwoFiles(folder);
            const QStringList temporaries = QDir(dir.path()).entryList({".agregar-*.tmp"}, QDir::Files | QDir::Hidden);
            QCOMPARE(temporaries.size(), 2);
            // Removes the first temporary from under the run; on Windows the call fails because
            // the run still has it open.
            QCOMPARE(QFile::remove(dir.filePath(temporaries.first())), removable);
            try {
                folder.commit();
            } catch (const FileError &error) {
                message = error.message();
            }
        }
        QCOMPARE(entries(dir.path()), (QStringList{"EMPRESAS.TXT", "NOTASENT.TXT"}));
        if (removable) {
            // The message ends with the text the commit gives for a temporary that vanished, and
            // neither final file changed.
            QVERIFY2(message.endsWith(QStringLiteral("foi removido ou substituído durante a exportação")),
                     qPrintable(message));
            QCOMPARE(twoFilesHold(dir.path()), QStringLiteral("the earlier run's"));
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(twoFilesHold(dir.path()), QStringLiteral("this run's"));
        }
    }

    // The count arrives every kProgressEvery records and once more at the end, never
    // per record.
    void recordsWrittenCadence_data()
    {
        constexpr qint64 every = ExportFileWriter::kProgressEvery;
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<QList<qint64>>("reported");
        // An empty table still reports once, with zero.
        QTest::newRow("empty") << qint64(0) << QList<qint64>{0};
        QTest::newRow("short") << qint64(3) << QList<qint64>{3};
        QTest::newRow("one short of a step") << every - 1 << QList<qint64>{every - 1};
        // A count that lands on a step is reported at the step and again at the end.
        QTest::newRow("one step") << every << QList<qint64>{every, every};
        QTest::newRow("two steps and a bit") << 2 * every + 7 << QList<qint64>{every, 2 * every, 2 * every + 7};
    }
    void recordsWrittenCadence()
    {
        QFETCH(qint64, rows);
        QFETCH(QList<qint64>, reported);
        const Sample e = empresasRow();
        // Built from rows copies of the sample, zero included.
        TableCursor cursor(e.columns, QList<QVariantList>(rows, e.row));
        ExportFileWriter writer(exportLayout(ExportFile::Empresas), CodePage(QStringLiteral("windows-1252")));
        QList<qint64> calls;
        writer.setRecordsWritten([&](qint64 records) { calls.append(records); });
        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        const FileReport report = writer.write(cursor, device);
        QCOMPARE(calls, reported);
        // The report counts every record, whether or not a progress call fell on it.
        QCOMPARE(report.records, rows);
    }

    // A value the field rules cannot convert names the file, the record, its invoice and
    // the column, so that the user can find the row in the host.
    void unconvertibleValueSaysWhere()
    {
        const Sample good = notasEntRow();
        Sample bad = good;
        // A seven-digit invoice that would also be refused for its width; because the test expects
        // the conversion error, conversion fails before any width check.
        bad.row[0] = QStringLiteral("1234568");
        // Not a number, so the amount rule cannot format it.
        bad.row[4] = QStringLiteral("abc"); // valor_total
        TableCursor rows(good.columns, {good.row, bad.row});
        ExportFileWriter writer(exportLayout(ExportFile::NotasEnt), CodePage(QStringLiteral("windows-1252")));
        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        QString message;
        try {
            writer.write(rows, device);
        } catch (const ConversionError &error) {
            message = error.message();
        }
        // Record 2, because a good row comes first; the invoice is shown as given, with all seven
        // digits.
        QCOMPARE(message,
                 QStringLiteral("NOTASENT.TXT, registro 2 (nota 1234568), coluna valor_total: "
                                "'abc' não é um número válido"));
    }
};

// Runs the tests with a QCoreApplication and no GUI, which applicationDirPath and applicationPid
// need.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
