#include "DbCommand.h"

#include "DatabaseCreator.h"
#include "session/Errors.h"
#include "session/InstallationSettings.h"

#include <QTextStream>

namespace agregar::standin {

namespace {

int usage(const QString &problem)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "agregar db: " << problem << '\n';
    err << "usage: agregar db init PATH [--demo [--scale N]]\n";
    return 2;
}

} // namespace

int DbCommand::run(const QStringList &args)
{
    if (args.isEmpty() || args.first() != QLatin1String("init"))
        return usage(args.isEmpty() ? QString()
                                    : QStringLiteral("unknown command \"%1\"").arg(args.first()));
    QString path;
    InitOptions options;
    bool scaleGiven = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--demo")) {
            options.demo = true;
        } else if (arg == QLatin1String("--scale")) {
            bool ok = false;
            options.scale = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || options.scale < 1)
                return usage(QStringLiteral("--scale takes a whole number of at least 1"));
            scaleGiven = true;
        } else if (arg.startsWith(u'-') || !path.isEmpty()) {
            return usage(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        } else {
            path = arg;
        }
    }
    if (path.isEmpty())
        return usage(QStringLiteral("PATH is missing"));
    if (scaleGiven && !options.demo)
        return usage(QStringLiteral("--scale goes with --demo"));

    try {
        const auto result = DatabaseCreator::create(path, options);
        QTextStream out(stdout);
        out << "Created the stand-in host database " << result.path << '\n';
        for (const QString &file : result.schemaFiles)
            out << "  schema file " << file << '\n';
        out << "  login " << result.login << ", may work with every company\n";
        out << "Connection block: " << result.connectionFile << " (mode 0600)\n";
        if (result.rolePasswordGenerated)
            out << "Role password: generated and stored in " << InstallationSettings::filePath()
                << '\n';
        else
            out << "Role password: the installation's, from " << InstallationSettings::filePath()
                << '\n';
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
