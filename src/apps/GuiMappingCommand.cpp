/*
 * Opens the product mapping window on its own, after connecting with the block file and optionally
 * setting the session's company. The window-system check and the library scope come before the
 * connection, and the search form is held before the window is built.
 */
#include "GuiMappingCommand.h"

#include "BlockFileConnection.h"
#include "CompanyOption.h"
#include "Console.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/WindowSystem.h"
#include "session/widgets/MessageBoxDialogs.h"

#include <QApplication>

#include <cmath>
#include <memory>

namespace agregar {

QList<QCommandLineOption> GuiMappingCommand::options()
{
    return {
        connectionOption(),
        {QStringLiteral("company"), QStringLiteral("The session's current company, by its code."), QStringLiteral("N")},
    };
}

QStringList GuiMappingCommand::required()
{
    return {QStringLiteral("connection")};
}

int GuiMappingCommand::run(const QCommandLineParser &parser)
{
    // Parsed first, so a bad --company is reported as a usage error even when there is no display.
    const std::optional<double> company = companyOption(parser);

    if (const QString why = WindowSystem::whyNoWindows(); !why.isEmpty()) {
        Console::err() << "agregar gui mapping: não há tela onde mostrar a janela (" << why << ")" << Qt::endl;
        return 1;
    }
    const LibraryScope library(std::make_unique<MessageBoxDialogs>());
    // The mapping window's searches use this form, so it must be held before the window is
    // created.
    LibraryState::hold(F_PesquisaGlobal7, new TF_PesquisaGlobal7);
    std::unique_ptr<TF_ProdutoAgregar> window;
    try {
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
        // The company is set before the window is constructed, so the window opens on it.
        if (company)
            Global_Library->SetEmpresa(*company);
        window = std::make_unique<TF_ProdutoAgregar>();
    } catch (const Error &error) {
        Console::err() << "agregar gui mapping: " << error.message() << Qt::endl;
        return 1;
    }
    // Blocks until the user closes the window; the exit code is 0 whatever was done in it.
    window->exec();
    return 0;
}

} // namespace agregar
