/*
 * Runs the db init subcommand. It turns the parsed command line into InitOptions, hands them to
 * DatabaseCreator::create, and prints what was created. Option errors are thrown as UsageError
 * before anything is created. Errors from creation are caught and reported as exit code 1.
 */
#include "DbCommand.h"

#include "DatabaseCreator.h"
#include "StandinTools.h"
#include "session/Errors.h"
#include "session/InstallationSettings.h"
#include "session/ShownPath.h"

#include <QTextStream>

namespace agregar::standin {

// The scale option takes a value, shown as N in help. demo is a plain flag.
QList<QCommandLineOption> DbCommand::initOptions()
{
    return {
        {QStringLiteral("demo"), QStringLiteral("Adds the demo data: two plants in RS, November and December 2026.")},
        {QStringLiteral("scale"), QStringLiteral("With --demo: multiplies the November volume by N."),
         QStringLiteral("N")},
    };
}

int DbCommand::init(const QCommandLineParser &parser)
{
    // Relies on the parser already holding PATH; constFirst on an empty list is undefined.
    const QString path = parser.positionalArguments().constFirst();
    InitOptions options;
    options.demo = parser.isSet(QStringLiteral("demo"));
    // The checks run in order: not an integer or below 1, then above kMaxScale, then missing
    // --demo. So "--scale 0" reports the first error, and "--scale 5" without --demo reports the
    // last. These throws sit outside the try below, so they reach the caller.
    if (parser.isSet(QStringLiteral("scale"))) {
        bool ok = false;
        options.scale = parser.value(QStringLiteral("scale")).toInt(&ok);
        if (!ok || options.scale < 1)
            throw UsageError(QStringLiteral("--scale precisa de um número inteiro de pelo menos 1"));
        if (options.scale > InitOptions::kMaxScale)
            throw UsageError(QStringLiteral("--scale vai de 1 a %1").arg(InitOptions::kMaxScale));
        if (!options.demo)
            throw UsageError(QStringLiteral("--scale só vale com --demo"));
    }

    // Only Error is caught, and reported with the subcommand prefix. Anything else propagates.
    try {
        const auto result = DatabaseCreator::create(path, options);
        QTextStream out(stdout);
        out << "Banco de dados substituto do host criado: " << result.path << '\n';
        for (const QString &file : result.schemaFiles)
            out << "  arquivo do esquema " << file << '\n';
        out << "  usuário " << result.login << ", com acesso a todas as empresas\n";
        out << "Bloco de conexão: " << result.connectionFile << " (modo 0600)\n";
        // Either way the message names the settings file: it says whether the password was just
        // generated and saved there or was already there.
        if (result.rolePasswordGenerated)
            out << "Senha do papel: gerada e guardada em " << shownPath(InstallationSettings::filePath()) << '\n';
        else
            out << "Senha do papel: a da instalação, de " << shownPath(InstallationSettings::filePath()) << '\n';
        // Prints result.demo line by line. The lines come from DemoData::write and are empty
        // without --demo.
        if (options.demo) {
            out << "Dados de demonstração (escala " << options.scale << "):\n";
            for (const QString &line : result.demo)
                out << "  " << line << '\n';
        }
        return 0;
    } catch (const Error &error) {
        QTextStream(stderr) << "agregar db init: " << error.message() << '\n';
        return 1;
    }
}

} // namespace agregar::standin
