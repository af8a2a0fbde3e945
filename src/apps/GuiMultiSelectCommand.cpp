/*
 * Opens the multi-select search dialog on the customer list and prints the codes it returns. It
 * checks for a display, connects inside a library scope with message-box dialogs, then holds the
 * report search form and sets its statement and multi-selection before calling Open. A failure to
 * connect and a missing display both give exit code 1. A cancelled dialog gives 4.
 */
#include "GuiMultiSelectCommand.h"

#include "BlockFileConnection.h"
#include "Console.h"
#include "search/widgets/TF_PesquisaGlobal7Report.h"
#include "session/Errors.h"
#include "session/LibraryState.h"
#include "session/WindowSystem.h"
#include "session/widgets/MessageBoxDialogs.h"

#include <QApplication>

namespace agregar {

namespace {

// kNoList matches the export command's "nothing" code of 4.
enum ExitCode { kList = 0, kFailed = 1, kNoList = 4 };

// SEL first, the fields to show, the active state last as 1 or 0.
const QString kCustomers = QStringLiteral(R"(select 0 SEL, c.codigo_cliente "Código", c.razao_social "Razão social",
       c.nome_fantasia "Nome fantasia", c.cidade "Cidade", c.uf "UF",
       decode(c.ativo, 'S', 1, 0) ATIVO
  from vanto_fin.cliente c
 order by c.razao_social nulls last)");

} // namespace

QList<QCommandLineOption> GuiMultiSelectCommand::options()
{
    return {connectionOption()};
}

QStringList GuiMultiSelectCommand::required()
{
    return {QStringLiteral("connection")};
}

int GuiMultiSelectCommand::run(const QCommandLineParser &parser)
{
    const auto failed = [](const QString &message) {
        Console::err() << "agregar gui multi-select: " << message << Qt::endl;
        return kFailed;
    };
    // Checked before connecting, so a machine without a display does not touch the database.
    if (const QString why = WindowSystem::whyNoWindows(); !why.isEmpty())
        return failed(QStringLiteral("não há tela onde mostrar a janela de pesquisa (%1)").arg(why));
    const LibraryScope library(std::make_unique<MessageBoxDialogs>());
    try {
        connectWithBlockFile(parser.value(QStringLiteral("connection")));
    } catch (const std::exception &error) {
        // Any std::exception from connecting is printed with the command's prefix and returns 1.
        return failed(QString::fromUtf8(error.what()));
    }
    // The form is held only after a successful connection and is filled before Open, which runs
    // kCustomers.
    LibraryState::hold(F_PesquisaGlobal7Report, new TF_PesquisaGlobal7Report);
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql = kCustomers;
    F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> codes = F_PesquisaGlobal7Report->Open();
    // nullopt covers both a cancel and a statement the dialog could not run. An empty list still
    // exits 0 and prints nothing.
    if (!codes)
        return kNoList;
    for (const QString &code : *codes)
        Console::out() << code << Qt::endl;
    return kList;
}

} // namespace agregar
