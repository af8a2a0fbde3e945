/*
 * Answers the session's dialog requests on stderr instead of in windows. Every message other than
 * a confirmation is printed with a kind prefix and answered Ok. A confirmation is answered No
 * unless its text is the one given at construction; that one is answered Yes under --yes, or asked
 * on the terminal when stdin is one. Folder, file and print requests get an empty string or false.
 */
#include "TerminalDialogs.h"

#include "Console.h"
#include "Terminal.h"

#include <QTextStream>

#include <cstdio>

namespace agregar {

namespace {

// The system's texts break lines with a lone CR, which a terminal would overprint.
QString forTerminal(QString text)
{
    // CRLF is replaced first so that it yields a single newline, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString prefix(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("aviso: ");
    case MessageKind::Error:
        return QStringLiteral("erro: ");
    case MessageKind::Confirmation:
    case MessageKind::Information:
    case MessageKind::Plain:
        break;
    }
    return {};
}

bool isYes(const QString &answer)
{
    const QString a = answer.trimmed().toLower();
    // Yes is accepted in Portuguese or English, in any case and with blanks around it; anything
    // else, an empty line included, counts as No.
    return a == u"s" || a == u"sim" || a == u"y" || a == u"yes";
}

} // namespace

TerminalDialogs::TerminalDialogs(QString confirmText, bool assumeYes)
    : m_confirmText(std::move(confirmText)),
      m_assumeYes(assumeYes)
{
}

MessageButton TerminalDialogs::message(const MessageRequest &request)
{
    QTextStream &err = Console::err();
    const QString text = forTerminal(request.text);
    if (request.kind != MessageKind::Confirmation) {
        err << prefix(request.kind) << text << Qt::endl;
        return MessageButton::Ok;
    }
    // The raw text is compared, before its line ends are changed.
    if (request.text != m_confirmText) {
        err << text << " [s/N] n (automático)" << Qt::endl;
        return MessageButton::No;
    }
    if (m_assumeYes) {
        err << text << " [s/N] s (--yes)" << Qt::endl;
        return MessageButton::Yes;
    }
    // With no terminal on stdin nothing is printed and the answer is No, so a piped or redirected
    // run never waits for input.
    if (!Terminal::isTerminal(Terminal::Stream::In))
        return MessageButton::No;
    // A flush instead of endl keeps the answer on the same line as the prompt.
    err << text << " [s/N] " << Qt::flush;
    QTextStream in(stdin);
    return isYes(in.readLine()) ? MessageButton::Yes : MessageButton::No;
}

QString TerminalDialogs::existingDirectory(const QString &, const QString &)
{
    return {};
}

QString TerminalDialogs::openFileName(const QString &, const QString &, const QString &)
{
    return {};
}

bool TerminalDialogs::print(QPrinter &)
{
    return false;
}

} // namespace agregar
