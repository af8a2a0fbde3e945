#pragma once

#include "session/Dialogs.h"

#include <QStringList>
#include <deque>

namespace agregar {

// A dialog backend for tests: they queue the boxes they expect, in order, with the
// answer to give; every box shown is recorded. A box that was not expected, or one of
// another kind or text than the next expected, is a failure that verify() reports, as
// is an expectation left over.
class ScriptedDialogs : public DialogBackend
{
public:
    struct Shown
    {
        MessageKind kind;
        QString text;
        QList<MessageButton> buttons;
        QObject *parent = nullptr; // the window that asked
        QString startDir;          // where a file or folder dialog opened
    };

    // Expect a box of this kind; an empty text matches any text.
    ScriptedDialogs &expect(MessageKind kind, const QString &text, MessageButton answer);
    ScriptedDialogs &expectWarning(const QString &text = {})
    {
        return expect(MessageKind::Warning, text, MessageButton::Ok);
    }
    ScriptedDialogs &expectInformation(const QString &text = {})
    {
        return expect(MessageKind::Information, text, MessageButton::Ok);
    }
    ScriptedDialogs &expectError(const QString &text = {})
    {
        return expect(MessageKind::Error, text, MessageButton::Ok);
    }
    ScriptedDialogs &expectPlain(const QString &text = {})
    {
        return expect(MessageKind::Plain, text, MessageButton::Ok);
    }
    ScriptedDialogs &expectConfirmation(const QString &text, bool yes)
    {
        return expect(MessageKind::Confirmation, text, yes ? MessageButton::Yes : MessageButton::No);
    }
    // The next folder or file dialog returns path (empty: cancelled).
    ScriptedDialogs &expectDirectory(const QString &path);
    ScriptedDialogs &expectFileName(const QString &path);
    // The next print dialog prints to the PDF file path (empty: cancelled).
    ScriptedDialogs &expectPrint(const QString &pdfPath);

    const QList<Shown> &shown() const { return m_shown; }
    QStringList shownTexts() const;
    // Empty when every box was expected and every expectation consumed; else what went wrong.
    QString verify() const;
    void clear();

    MessageButton message(const MessageRequest &request) override;
    QString existingDirectory(const QString &caption, const QString &startDir) override;
    QString openFileName(const QString &caption, const QString &startDir, const QString &filter) override;
    bool print(QPrinter &printer) override;

private:
    enum class Kind { Message, Directory, FileName, Print };
    struct Expected
    {
        Kind kind;
        MessageKind messageKind;
        QString text;
        MessageButton answer;
    };
    QString takeFileAnswer(Kind kind, const QString &what, const QString &startDir = {});

    std::deque<Expected> m_expected;
    QList<Shown> m_shown;
    QStringList m_failures;
};

QString toString(MessageKind kind);

} // namespace agregar
