#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QPrinter;

namespace agregar {

enum class MessageKind { Warning, Confirmation, Information, Plain, Error };
enum class MessageButton { Ok, Yes, No, Cancel };

struct MessageRequest
{
    MessageKind kind;
    QString text;
    QList<MessageButton> buttons;
    // The window that asked (a QWidget); null: the active window.
    QObject *parent = nullptr;
};

// What actually shows a box or a file dialog: message boxes in the windows, the
// terminal in the command line, a script in the tests.
class DialogBackend
{
public:
    virtual ~DialogBackend() = default;
    virtual MessageButton message(const MessageRequest &request) = 0;
    // Empty when the user cancels.
    virtual QString existingDirectory(const QString &caption, const QString &startDir) = 0;
    virtual QString openFileName(const QString &caption, const QString &startDir, const QString &filter) = 0;
    // The platform's print dialog for printer (printer, pages, or a file); false when
    // the user cancels.
    virtual bool print(QPrinter &printer) = 0;
};

// The one seam through which every message box and every file or folder dialog of the
// library goes.
class Dialogs
{
public:
    static void warning(const QString &text);     // warning, OK
    static bool confirm(const QString &text);     // confirmation, Yes/No; true on Yes
    static void information(const QString &text); // information, OK
    static void plain(const QString &text);       // plain box, OK
    static void error(const QString &text);       // an error report, OK
    static MessageButton message(const MessageRequest &request);

    static QString existingDirectory(const QString &caption, const QString &startDir);
    static QString openFileName(const QString &caption, const QString &startDir, const QString &filter);
    static bool print(QPrinter &printer);

    // Installs backend (not owned) and returns the previous one; nullptr restores none.
    static DialogBackend *setBackend(DialogBackend *backend);
    static DialogBackend *backend();

    // The window whose handler is running: boxes and file dialogs open over it.
    static QObject *parentWindow();
    static QObject *setParentWindow(QObject *window);
};

// Makes window the parent of the boxes shown during one handler.
class ScopedDialogParent
{
public:
    explicit ScopedDialogParent(QObject *window) : m_previous(Dialogs::setParentWindow(window)) {}
    ~ScopedDialogParent() { Dialogs::setParentWindow(m_previous); }
    ScopedDialogParent(const ScopedDialogParent &) = delete;
    ScopedDialogParent &operator=(const ScopedDialogParent &) = delete;

private:
    QPointer<QObject> m_previous;
};

// Installs a backend for one scope and puts the previous one back at its end.
class ScopedDialogBackend
{
public:
    explicit ScopedDialogBackend(DialogBackend *backend) : m_previous(Dialogs::setBackend(backend)) {}
    ~ScopedDialogBackend() { Dialogs::setBackend(m_previous); }
    ScopedDialogBackend(const ScopedDialogBackend &) = delete;
    ScopedDialogBackend &operator=(const ScopedDialogBackend &) = delete;

private:
    DialogBackend *m_previous;
};

} // namespace agregar
