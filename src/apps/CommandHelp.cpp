/*
 * Builds the --help texts of commands and command groups. table lays out name/description rows in
 * two aligned columns wrapped at 79 characters. forCommand builds a usage line from the command's
 * arguments and then its options: required options appear bare and the rest in brackets, each
 * under its longest name with its value name. After that come the summary, an Arguments table and
 * an Options table. forGroup lists the commands under a group's words, named relative to them, and
 * ends with a pointer to each command's own help.
 */
#include "CommandHelp.h"

#include <algorithm>

namespace agregar {

namespace {

using Rows = QList<std::pair<QString, QString>>;

constexpr qsizetype kLineWidth = 79;

// Two columns, the descriptions lined up after the longest name and wrapped at the
// line width where the words allow.
QString table(const QString &title, const Rows &rows)
{
    // With no rows there is no section at all, not even its heading.
    if (rows.isEmpty())
        return {};
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    // The description column starts after two spaces, the longest name and two more spaces. For
    // example, a longest name of 12 characters puts every description at column 16, and
    // continuation lines are indented by the same 16 spaces.
    const qsizetype indent = 2 + width + 2;
    QString text = u'\n' + title + QStringLiteral(":\n");
    for (const auto &[name, description] : rows) {
        QString line = QStringLiteral("  ") + name.leftJustified(width + 2);
        qsizetype used = 0;
        for (const QString &word : description.split(u' ', Qt::SkipEmptyParts)) {
            // A word moves to a new line only when the line already holds a word, so a word longer
            // than the line width stays on its line and runs past 79 characters.
            if (used > 0 && line.size() + 1 + word.size() > kLineWidth) {
                text += line + u'\n';
                line = QString(indent, u' ');
                used = 0;
            }
            line += (used > 0 ? QStringLiteral(" ") : QString()) + word;
            ++used;
        }
        text += line + u'\n';
    }
    return text;
}

// For names {"h", "help"} this returns "help". On a tie, the first of the longest names wins.
QString longestName(const QCommandLineOption &option)
{
    const QStringList names = option.names();
    return *std::max_element(names.begin(), names.end(),
                             [](const QString &a, const QString &b) { return a.size() < b.size(); });
}

// For example, name "company" with value name "N" gives "--company N".
QString withValue(const QCommandLineOption &option, const QString &name)
{
    const QString spelled = CommandHelp::spelled(name);
    return option.valueName().isEmpty() ? spelled : spelled + u' ' + option.valueName();
}

// Every name of an option is listed, spelled as typed and joined by ", ", as "-h, --help". The
// value name is added once, at the end.
Rows optionRows(const QList<QCommandLineOption> &options)
{
    Rows rows;
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names.append(CommandHelp::spelled(name));
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += u' ' + option.valueName();
        rows.append({left, option.description()});
    }
    return rows;
}

} // namespace

// Only a one-character name takes a single dash.
QString CommandHelp::spelled(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString CommandHelp::forCommand(const QString &invocation, const Command &command,
                                const QList<QCommandLineOption> &options)
{
    // The usage line shows only the command's own options. The options argument, which may add
    // help and version, goes only into the Options table.
    QStringList usage{invocation};
    for (const CommandArgument &argument : command.arguments)
        usage.append(argument.name);
    for (const QCommandLineOption &option : command.options) {
        const QString name = longestName(option);
        const QString text = withValue(option, name);
        // Whether an option is required is checked against its longest name, so required must list
        // options by that name to show them without brackets.
        usage.append(command.required.contains(name) ? text : u'[' + text + u']');
    }
    Rows arguments;
    for (const CommandArgument &argument : command.arguments)
        arguments.append({argument.name, argument.description});
    return QStringLiteral("Usage: ") + usage.join(u' ') + u'\n' + command.summary + u'\n'
        + table(QStringLiteral("Arguments"), arguments) + table(QStringLiteral("Options"), optionRows(options));
}

QString CommandHelp::forGroup(const QString &program, const QStringList &words, const QString &description,
                              const QList<Command> &commands, const QList<QCommandLineOption> &options)
{
    const QString invocation = (QStringList{program} + words).join(u' ');
    Rows rows;
    for (const Command &command : commands)
        rows.append({command.name.split(u' ').mid(words.size()).join(u' '), command.summary});
    QString text = QStringLiteral("Usage: %1 COMMAND [options]\n").arg(invocation);
    if (!description.isEmpty())
        text += description + u'\n';
    return text + table(QStringLiteral("Commands"), rows) + table(QStringLiteral("Options"), optionRows(options))
        + QStringLiteral("\nEach command shows its own options: %1 COMMAND --help\n").arg(invocation);
}

} // namespace agregar
