/*
 * Writes the import layout sheet as a PDF. It checks the options and that a GUI application
 * exists, connects inside a plain library scope, sets the company so the sheet shows its logo,
 * draws the sheet into the file and prints where it went. The option checks throw UsageError
 * before anything else. Errors after connecting give exit code 1.
 */
#include "LayoutSheetCommand.h"

#include "BlockFileConnection.h"
#include "CompanyOption.h"
#include "Console.h"
#include "mapping/LayoutSheet.h"
#include "preview/PdfReport.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/ShownPath.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>

namespace agregar {

QList<QCommandLineOption> LayoutSheetCommand::options()
{
    return {
        connectionOption(),
        {QStringLiteral("out"), QStringLiteral("The PDF file the sheet is written to."), QStringLiteral("FILE")},
        {QStringLiteral("company"),
         QStringLiteral("The session's current company, by its code, whose logo the sheet"
                        " shows."),
         QStringLiteral("N")},
    };
}

QStringList LayoutSheetCommand::required()
{
    return {QStringLiteral("connection"), QStringLiteral("out")};
}

int LayoutSheetCommand::run(const QCommandLineParser &parser)
{
    // Parsed before anything else, so a bad code is a usage error no matter what the application
    // state is.
    const std::optional<double> company = companyOption(parser);
    const QString out = parser.value(QStringLiteral("out"));
    // An --out given with an empty value is refused here as a usage error.
    if (out.isEmpty())
        throw UsageError(QStringLiteral("--out precisa de um nome de arquivo"));
    // Fonts need a GUI application object; the program makes one for this command.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        Console::err() << "agregar layout-sheet: não há aplicação gráfica para desenhar o layout de importação"
                       << Qt::endl;
        return 1;
    }

    // This scope has no dialogs argument, unlike the interactive commands.
    const LibraryScope library;
    try {
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
        // The company is set before the sheet is constructed, so the sheet takes that company's
        // logo.
        if (company)
            Global_Library->SetEmpresa(*company);
        LayoutSheet sheet;
        // Any std::exception from the database or from writing the PDF is caught below and gives
        // exit code 1.
        writeReportPdf(sheet, out);
    } catch (const std::exception &error) {
        Console::err() << "agregar layout-sheet: " << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
    // Printed only after a successful write, with the absolute path, so a relative --out shows
    // where the file actually is.
    Console::out() << "Layout de importação gravado em " << shownPath(QFileInfo(out).absoluteFilePath()) << Qt::endl;
    return 0;
}

} // namespace agregar
