#include "GuiMappingCommand.h"

#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "search/widgets/TF_PesquisaGlobal7.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/widgets/MessageBoxDialogs.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <memory>

namespace agregar {

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString &problem)
{
    err() << "agregar gui mapping: " << problem << Qt::endl
          << "usage: agregar gui mapping --connection FILE [--company N]" << Qt::endl;
    return 2;
}

struct Options
{
    QString connection;
    QString company;
};

// Empty when the arguments are well formed, else what is wrong.
QString parse(const QStringList &args, Options &o)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = args[i];
        QString name = arg;
        QString value;
        const qsizetype eq = name.indexOf(u'=');
        if (name.startsWith(u"--") && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return QStringLiteral("%1 needs a value").arg(name);
        }
        if (name == u"--connection")
            o.connection = value;
        else if (name == u"--company")
            o.company = value;
        else
            return QStringLiteral("unknown argument '%1'").arg(arg);
    }
    if (o.connection.isEmpty())
        return QStringLiteral("--connection is required");
    return {};
}

// Connects the library's data module as the host's DBSyncXE would.
void connectFrom(const QString &connectionFile)
{
    QFile file(connectionFile);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(connectionFile, file.errorString()));
    const QByteArray bytes = file.readAll();
    Global_Library->setParams(ConnectionBlock::fromHostBytes(bytes.constData()));
    Global_Library->open();
}

} // namespace

int runGuiMappingCommand(const QStringList &args)
{
    Options options;
    if (const QString problem = parse(args, options); !problem.isEmpty())
        return usage(problem);
    double company = 0;
    if (!options.company.isEmpty()) {
        bool ok = false;
        company = options.company.toDouble(&ok);
        if (!ok || !std::isfinite(company))
            return usage(QStringLiteral("--company '%1' is not a company code").arg(options.company));
    }

    const LibraryScope library(std::make_unique<MessageBoxDialogs>());
    LibraryState::hold(F_PesquisaGlobal7, new TF_PesquisaGlobal7);
    std::unique_ptr<TF_ProdutoAgregar> window;
    try {
        connectFrom(options.connection);
        if (!options.company.isEmpty())
            Global_Library->SetEmpresa(company);
        window = std::make_unique<TF_ProdutoAgregar>();
    } catch (const Error &error) {
        err() << "agregar gui mapping: " << error.message() << Qt::endl;
        return 1;
    }
    window->exec();
    return 0;
}

} // namespace agregar
