/*
 * Sends a program's arguments to one of its Command entries, or answers for a group of them. run
 * matches the longest command name that the leading words begin with. Failing that, it goes as
 * deep as the words name a group, and runGroup offers only help, the version, or a usage error
 * naming what is missing or unknown. runCommand checks in a fixed order: help, then values missing
 * or not allowed, then Qt's own parse, the version, repeated options, stray words, required
 * options and missing arguments. Only then does it call the command. Each usage problem is printed
 * as a Portuguese fragment after the invocation, with a pointer to --help, and returns
 * kUsageError.
 */
#include "CommandLine.h"

#include "CommandHelp.h"
#include "Console.h"
#include "session/Errors.h"

#include <QHash>

namespace agregar {

namespace {

QStringList wordsOf(const QString &name)
{
    // Empty parts are skipped, so a command with an empty name has no words and matches any
    // arguments.
    return name.split(u' ', Qt::SkipEmptyParts);
}

// The words before the first option: they name the command.
QStringList leadingWords(const QStringList &arguments)
{
    // Only the words before the first dash are taken, so a command's positional argument given
    // before its options is counted here as well. Matching uses only a prefix of these words, so
    // the extra words are harmless.
    QStringList words;
    for (const QString &argument : arguments) {
        if (argument.startsWith(u'-'))
            break;
        words.append(argument);
    }
    return words;
}

// An option, or the "--" that ends them; a dash before a digit starts a negative number
// and a lone dash is a value of its own.
bool looksLikeOption(const QString &argument)
{
    // Examples: "-5" and "-" do not count as options, while "-x", "--out" and "--" do.
    return argument.size() > 1 && argument.startsWith(u'-') && !argument[1].isDigit();
}

bool helpAsked(const QStringList &arguments)
{
    // A --help or -h after "--" is left for the command as a plain word.
    for (const QString &argument : arguments) {
        if (argument == u"--")
            return false;
        if (argument == u"--help" || argument == u"-h")
            return true;
    }
    return false;
}

// Returns a pointer into options, which therefore must outlive every use of the result.
const QCommandLineOption *optionNamed(const QList<QCommandLineOption> &options, const QString &name)
{
    for (const QCommandLineOption &option : options) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

// The parser would take the next argument as the value whatever it is, so that
// "--to --out o1" reads as a --to of "--out" and a stray "o1".
QString missingValue(const QList<QCommandLineOption> &options, const QStringList &arguments)
{
    // Only "--name" without "=" and "-x" forms are checked, since "--name=value" brings its own
    // value. Unknown names are left for the parser to report. After an option that takes a value,
    // the value is skipped so it is not read as an option itself. For example, "--to -3" takes -3
    // as the value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--")
            break;
        QString name;
        if (argument.startsWith(u"--") && !argument.contains(u'='))
            name = argument.mid(2);
        else if (argument.size() == 2 && argument[0] == u'-')
            name = argument.mid(1);
        const QCommandLineOption *option = name.isEmpty() ? nullptr : optionNamed(options, name);
        if (!option || option->valueName().isEmpty())
            continue;
        if (i + 1 >= arguments.size() || looksLikeOption(arguments[i + 1]))
            return QStringLiteral("%1 precisa de um valor").arg(argument);
        ++i;
    }
    return {};
}

QString repeatedOption(const QList<QCommandLineOption> &options, const QStringList &given)
{
    // Counts are kept per option, not per name, so giving an option as both -c and --c-long counts
    // as twice. The message uses the option's last name.
    QHash<const QCommandLineOption *, int> counts;
    for (const QString &name : given) {
        const QCommandLineOption *option = optionNamed(options, name);
        if (option && ++counts[option] == 2)
            return QStringLiteral("%1 foi informada mais de uma vez").arg(CommandHelp::spelled(option->names().last()));
    }
    return {};
}

// Qt would say it in English: "--yes=1" for an option that takes no value.
QString unexpectedValue(const QList<QCommandLineOption> &options, const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == u"--")
            break;
        // Only "--name=value" forms are checked; what comes before "=" is looked up as the name.
        if (!argument.startsWith(u"--") || !argument.contains(u'='))
            continue;
        const QString name = argument.mid(2).section(u'=', 0, 0);
        const QCommandLineOption *option = optionNamed(options, name);
        if (option && option->valueName().isEmpty())
            return QStringLiteral("%1 não aceita valor").arg(CommandHelp::spelled(name));
    }
    return {};
}

// Qt's own texts read as sentences; ours are fragments after the command's name.
QString parseProblem(const QCommandLineParser &parser)
{
    // Unknown options are reported first, under their spelled name. Otherwise Qt's error text has
    // its final period dropped and its first letter lowered, so it reads as a fragment after the
    // invocation.
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("opção desconhecida '%1'").arg(CommandHelp::spelled(parser.unknownOptionNames().first()));
    QString text = parser.errorText();
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

// The help option answers to both -h and --help. The version option is offered only to a program
// that is one command itself, and to groups.
CommandLine::CommandLine(QString program, QString version, QString description, QList<Command> commands)
    : m_program(std::move(program)),
      m_version(std::move(version)),
      m_description(std::move(description)),
      m_commands(std::move(commands)),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")),
      m_versionOption(QStringLiteral("version"), QStringLiteral("Shows the program's version."))
{
}

int CommandLine::run(const QStringList &arguments) const
{
    const QStringList words = leadingWords(arguments);
    const Command *found = nullptr;
    // Starting at -1 lets a command with an empty name (zero words) match. Because a name must be
    // strictly longer to replace the current match, the longest name wins and ties go to the first
    // listed. For example, with "db" and "db init" both defined, the words [db, init, PATH] pick
    // "db init".
    qsizetype foundWords = -1;
    for (const Command &command : m_commands) {
        const QStringList name = wordsOf(command.name);
        if (name.size() > foundWords && words.mid(0, name.size()) == name) {
            found = &command;
            foundWords = name.size();
        }
    }
    // The matched words are the first elements of arguments, so dropping foundWords of them leaves
    // the command's options and positional arguments. When a command with an empty name exists,
    // one is always found and runGroup is never reached.
    if (found)
        return runCommand(*found, arguments.mid(foundWords));

    // depth counts how many leading words still name a group with commands under it. For example,
    // "db frob" with only "db init" defined gives depth 1, and runGroup(["db"], ["frob"]) reports
    // "frob" as an unknown command.
    qsizetype depth = 0;
    while (depth < words.size() && !commandsUnder(words.mid(0, depth + 1)).isEmpty())
        ++depth;
    return runGroup(words.mid(0, depth), arguments.mid(depth));
}

int CommandLine::runCommand(const Command &command, const QStringList &arguments) const
{
    const QStringList words = wordsOf(command.name);
    QList<QCommandLineOption> options = command.options;
    options.append(m_help);
    if (words.isEmpty())
        options.append(m_versionOption);
    if (helpAsked(arguments)) {
        Console::out() << CommandHelp::forCommand(invocation(words), command, options) << Qt::flush;
        return 0;
    }
    // These two checks run before Qt's parser so that their Portuguese messages replace Qt's. They
    // also keep an option that takes a value from swallowing the next option.
    if (const QString problem = missingValue(options, arguments); !problem.isEmpty())
        return usageError(invocation(words), problem);
    if (const QString problem = unexpectedValue(options, arguments); !problem.isEmpty())
        return usageError(invocation(words), problem);

    QCommandLineParser parser;
    parser.addOptions(options);
    for (const CommandArgument &argument : command.arguments)
        parser.addPositionalArgument(argument.name, argument.description);
    // The program's name is put in front because the parser skips its first argument.
    if (!parser.parse(QStringList{m_program} + arguments))
        return usageError(invocation(words), parseProblem(parser));
    // --version is answered before the remaining checks, so it works even when required options
    // are missing.
    if (words.isEmpty() && parser.isSet(m_versionOption))
        return printVersion();
    if (const QString problem = repeatedOption(options, parser.optionNames()); !problem.isEmpty())
        return usageError(invocation(words), problem);
    // A stray word first: it is often the cause of what else seems missing.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > command.arguments.size())
        return usageError(invocation(words),
                          QStringLiteral("argumento inesperado '%1'").arg(positional[command.arguments.size()]));
    // Required options are checked by the name listed in required, through parser.isSet.
    for (const QString &name : command.required) {
        if (!parser.isSet(name))
            return usageError(invocation(words), QStringLiteral("falta a opção %1").arg(CommandHelp::spelled(name)));
    }
    if (positional.size() < command.arguments.size())
        return usageError(invocation(words),
                          QStringLiteral("falta o argumento %1").arg(command.arguments[positional.size()].name));
    try {
        // A UsageError from the command is reported like the parser's problems, with exit code
        // kUsageError. Any other exception goes to the caller.
        return command.run(parser);
    } catch (const UsageError &error) {
        return usageError(invocation(words), error.message());
    }
}

// A program or group name without its command: only help, the version, or a mistake.
int CommandLine::runGroup(const QStringList &words, const QStringList &arguments) const
{
    // The group's description is shown only at the top level, where words is empty.
    const QList<QCommandLineOption> options{m_help, m_versionOption};
    if (helpAsked(arguments)) {
        Console::out() << CommandHelp::forGroup(m_program, words, words.isEmpty() ? m_description : QString(),
                                                commandsUnder(words), options)
                       << Qt::flush;
        return 0;
    }
    // A word before any option names no known command here, and it is reported before parsing.
    if (!arguments.isEmpty() && !arguments.first().startsWith(u'-'))
        return usageError(invocation(words), QStringLiteral("comando desconhecido '%1'").arg(arguments.first()));
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(QStringList{m_program} + arguments))
        return usageError(invocation(words), parseProblem(parser));
    if (parser.isSet(m_versionOption))
        return printVersion();
    // A word left after the options is likewise an unknown command.
    if (!parser.positionalArguments().isEmpty())
        return usageError(invocation(words),
                          QStringLiteral("comando desconhecido '%1'").arg(parser.positionalArguments().first()));
    // Otherwise the message lists every command under the group by its remaining words, as "falta
    // o comando: init, backup".
    QStringList names;
    for (const Command &command : commandsUnder(words))
        names.append(wordsOf(command.name).mid(words.size()).join(u' '));
    return usageError(invocation(words), QStringLiteral("falta o comando: %1").arg(names.join(QStringLiteral(", "))));
}

int CommandLine::usageError(const QString &invocation, const QString &problem) const
{
    // The message takes two lines on stderr: the problem, then the --help command to run.
    Console::err() << invocation << ": " << problem << '\n' << "Veja '" << invocation << " --help'." << Qt::endl;
    return kUsageError;
}

int CommandLine::printVersion() const
{
    Console::out() << m_program << ' ' << m_version << Qt::endl;
    return 0;
}

QString CommandLine::invocation(const QStringList &words) const
{
    // For example, program "agregar" with the words [db, init] gives "agregar db init".
    return (QStringList{m_program} + words).join(u' ');
}

QList<Command> CommandLine::commandsUnder(const QStringList &words) const
{
    QList<Command> under;
    for (const Command &command : m_commands) {
        const QStringList name = wordsOf(command.name);
        // Only names strictly longer than words count, so a command whose name equals the group's
        // words is not listed under it. With no words, every command that has at least one word is
        // listed.
        if (name.size() > words.size() && name.mid(0, words.size()) == words)
            under.append(command);
    }
    return under;
}

} // namespace agregar
