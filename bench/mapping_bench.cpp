// mapping_bench [--rows N] [--scale S] [--db PATH] [--repeat K]
//
// (a) The code-table import: a table of N rows (10,000 by default) written as the
//     spreadsheet saves it, imported into a fresh stand-in twice, first inserting every
//     code, then updating every code; prints rows per second for each pass. The file is
//     one transaction, committed once at its end: a third pass updates again with the
//     table file's syncs off, to show that the disk's sync no longer sets the pace.
// (b) The mapping window's search: the product list of the demo's busiest company for
//     November 2026 on a demo stand-in at scale S (built once, or reused from --db),
//     searched K times in the real window (offscreen); prints the time from the click to
//     a grid painted with its rows.
#include "mapping/CodeTableImport.h"
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/ProdutosGrid.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "session/CodePage.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/widgets/NullableDateEdit.h"
#include "standin/Standin.h"
#include "standin/tools/StandinTools.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace agregar;

namespace {

QTextStream out(stdout);

struct Args
{
    int rows = 10000;
    int scale = 1;
    QString db;
    int repeat = 5;
};

Args parseArgs(const QStringList &args)
{
    Args a;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString &name = args[i];
        const QString &value = args[i + 1];
        if (name == u"--rows")
            a.rows = value.toInt();
        else if (name == u"--scale")
            a.scale = value.toInt();
        else if (name == u"--db")
            a.db = value;
        else if (name == u"--repeat")
            a.repeat = value.toInt();
        else
            throw Error(QStringLiteral("unknown argument %1").arg(name));
    }
    if (a.rows < 1 || a.scale < 1 || a.repeat < 1)
        throw Error(QStringLiteral("--rows, --scale and --repeat take a positive number"));
    if (a.db.isEmpty())
        a.db = QDir::current().filePath(QStringLiteral("mapping-bench-scale-%1/host.db").arg(a.scale));
    return a;
}

void connectTo(const QString &db)
{
    QFile block(db + QStringLiteral(".conn"));
    if (!block.open(QIODevice::ReadOnly))
        throw FileError(block.errorString());
    Global_Library->close();
    Global_Library->setParams(ConnectionBlock::fromHostBytes(block.readAll().constData()));
    Global_Library->open();
}

// The spreadsheet's rows in Windows-1252, CR LF, with accents, quotes and both decimal
// separators.
QByteArray codeTable(int rows, const QString &pass)
{
    QString text = QStringLiteral("ID;Código;Descrição;Espécie;Tipo;Alíquota;Sexo;Pauta\r\n");
    for (int i = 1; i <= rows; ++i) {
        text += QStringLiteral("%1;%2;\"Carcaça bovina %3 %4\";Bovino;Carne sem osso;%5;Ambos;%6\r\n")
                    .arg(i)
                    .arg(100000 + i)
                    .arg(pass)
                    .arg(i)
                    .arg(i % 2 ? QStringLiteral("17,00") : QStringLiteral("12.00"))
                    .arg(QString::number(10 + i % 90) + QStringLiteral(",50"));
    }
    return CodePage(QStringLiteral("windows-1252")).encode(text);
}

void benchImport(const Args &a)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("host.db"));
    standin::createDatabase(db, {});
    connectTo(db);
    out << "code-table import, " << a.rows << " rows, one transaction:" << Qt::endl;
    for (const QString &pass :
         {QStringLiteral("inserted"), QStringLiteral("updated"), QStringLiteral("updated, no disk sync")}) {
        if (pass.contains(u','))
            QSqlQuery(Global_Library->DBXConnection()).exec(QStringLiteral("PRAGMA vanto_ven.synchronous = OFF"));
        QBuffer file;
        file.setData(codeTable(a.rows, pass));
        file.open(QIODevice::ReadOnly);
        QElapsedTimer timer;
        timer.start();
        const CodeTableImportResult result = CodeTableImport::run(file, CodePage::installation());
        const double seconds = timer.nsecsElapsed() / 1e9;
        out << "  " << pass << ": " << result.inserted + result.updated << " rows in "
            << QString::number(seconds, 'f', 2) << " s, " << qRound64(result.rows / seconds) << " rows/s" << Qt::endl;
    }
}

void benchSearch(const Args &a)
{
    if (!QFileInfo::exists(a.db)) {
        QDir().mkpath(QFileInfo(a.db).absolutePath());
        out << "building the demo stand-in at scale " << a.scale << " in " << a.db << " ..." << Qt::endl;
        standin::createDatabase(a.db, {true, a.scale});
    } else {
        out << "reusing " << a.db << Qt::endl;
    }
    connectTo(a.db);
    Global_Library->SetEmpresa(1);
    TF_ProdutoAgregar window;
    window.show();
    window.cxDataInicial()->setValue(QDate(2026, 11, 1));
    window.cxDataFinal()->setValue(QDate(2026, 11, 30));
    std::vector<double> ms;
    for (int i = 0; i < a.repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.B_LocalizaClick();
        window.grd_Produtos()->viewport()->repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    out << "mapping window search, company 1, November 2026, scale " << a.scale << ": " << window.produtos()->rowCount()
        << " rows listed; time to fill the grid: median " << QString::number(ms[ms.size() / 2], 'f', 1) << " ms, best "
        << QString::number(ms.front(), 'f', 1) << " ms (" << a.repeat << " runs)" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless told otherwise: the window is measured, not looked at.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        const Args a = parseArgs(QCoreApplication::arguments());
        standin::registerServerKind();
        const LibraryScope library;
        benchImport(a);
        benchSearch(a);
        return 0;
    } catch (const Error &error) {
        QTextStream(stderr) << "mapping_bench: " << error.message() << Qt::endl;
        return 1;
    }
}
