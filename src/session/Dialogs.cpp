/*
 * Routes every box and file dialog to one installed backend held in a global pointer, and gives a
 * box with no parent of its own the window set through setParentWindow. The helpers build a
 * request of one kind with its buttons and pass it to message; with no backend installed, every
 * box or dialog call throws Error.
 */
#include "Dialogs.h"

#include "Errors.h"

namespace agregar {

namespace {
DialogBackend *g_backend = nullptr;
// A QPointer, so a window destroyed while still set reads as null and boxes fall back to the
// active window.
QPointer<QObject> g_parentWindow;

DialogBackend &current()
{
    if (!g_backend)
        throw Error(QStringLiteral("Nenhum meio de mostrar caixas de mensagem foi instalado."));
    return *g_backend;
}
} // namespace

MessageButton Dialogs::message(const MessageRequest &request)
{
    if (request.parent || !g_parentWindow)
        return current().message(request);
    MessageRequest withParent = request;
    withParent.parent = g_parentWindow;
    return current().message(withParent);
}

void Dialogs::warning(const QString &text)
{
    message({MessageKind::Warning, text, {MessageButton::Ok}});
}

bool Dialogs::confirm(const QString &text)
{
    // No, Cancel or any other button counts as false.
    return message({MessageKind::Confirmation, text, {MessageButton::Yes, MessageButton::No}}) == MessageButton::Yes;
}

void Dialogs::information(const QString &text)
{
    message({MessageKind::Information, text, {MessageButton::Ok}});
}

void Dialogs::plain(const QString &text)
{
    message({MessageKind::Plain, text, {MessageButton::Ok}});
}

void Dialogs::error(const QString &text)
{
    message({MessageKind::Error, text, {MessageButton::Ok}});
}

QString Dialogs::existingDirectory(const QString &caption, const QString &startDir)
{
    return current().existingDirectory(caption, startDir);
}

QString Dialogs::openFileName(const QString &caption, const QString &startDir, const QString &filter)
{
    return current().openFileName(caption, startDir, filter);
}

bool Dialogs::print(QPrinter &printer)
{
    return current().print(printer);
}

DialogBackend *Dialogs::setBackend(DialogBackend *backend)
{
    DialogBackend *previous = g_backend;
    g_backend = backend;
    return previous;
}

DialogBackend *Dialogs::backend()
{
    return g_backend;
}

QObject *Dialogs::parentWindow()
{
    return g_parentWindow;
}

QObject *Dialogs::setParentWindow(QObject *window)
{
    // Read before the change; it is null when the earlier window has been destroyed.
    QObject *previous = g_parentWindow;
    g_parentWindow = window;
    return previous;
}

} // namespace agregar
