#include "DbCommand.h"

#include "DatabaseCreator.h"
#include "StandinTools.h"
#include "session/Errors.h"
#include "session/InstallationSettings.h"

#include <QTextStream>

namespace agregar::standin {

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
    const QString path = parser.positionalArguments().constFirst();
    InitOptions options;
    options.demo = parser.isSet(QStringLiteral("demo"));
    if (parser.isSet(QStringLiteral("scale"))) {
        bool ok = false;
        options.scale = parser.value(QStringLiteral("scale")).toInt(&ok);
        if (!ok || options.scale < 1)
            throw UsageError(QStringLiteral("--scale takes a whole number of at least 1"));
        if (options.scale > InitOptions::kMaxScale)
            throw UsageError(QStringLiteral("--scale vai de 1 a %1").arg(InitOptions::kMaxScale));
        if (!options.demo)
            throw UsageError(QStringLiteral("--scale goes with --demo"));
    }

    try {
        const auto result = DatabaseCreator::create(path, options);
        QTextStream out(stdout);
        out << "Created the stand-in host database " << result.path << '\n';
        for (const QString &file : result.schemaFiles)
            out << "  schema file " << file << '\n';
        out << "  login " << result.login << ", may work with every company\n";
        out << "Connection block: " << result.connectionFile << " (mode 0600)\n";
        if (result.rolePasswordGenerated)
            out << "Role password: generated and stored in " << InstallationSettings::filePath() << '\n';
        else
            out << "Role password: the installation's, from " << InstallationSettings::filePath() << '\n';
        if (options.demo) {
            out << "Demo data (scale " << options.scale << "):\n";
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
