/*
 * Answers the dialogs from a queue of expectations taken in order, without showing anything:
 * message boxes, folder and file pickers, and the print dialog. Every request is recorded as
 * shown. A mismatch is noted as a failure and answered with a fallback, so the code under test
 * goes on. verify() reports the failures plus the expectations never used, and clear() resets all
 * three lists.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

namespace agregar {

QString toString(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("warning");
    case MessageKind::Confirmation:
        return QStringLiteral("confirmation");
    case MessageKind::Information:
        return QStringLiteral("information");
    case MessageKind::Plain:
        return QStringLiteral("plain");
    case MessageKind::Error:
        return QStringLiteral("error");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

ScriptedDialogs &ScriptedDialogs::expect(MessageKind kind, const QString &text, MessageButton answer)
{
    m_expected.push_back({Kind::Message, kind, text, answer});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectDirectory(const QString &path)
{
    // The path travels in the text field, and the message kind and button are not read for it.
    m_expected.push_back({Kind::Directory, MessageKind::Plain, path, MessageButton::Ok});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectFileName(const QString &path)
{
    m_expected.push_back({Kind::FileName, MessageKind::Plain, path, MessageButton::Ok});
    return *this;
}

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList texts;
    for (const Shown &s : m_shown)
        texts.append(s.text);
    return texts;
}

QString ScriptedDialogs::verify() const
{
    QStringList problems = m_failures;
    for (const Expected &e : m_expected) {
        // File, folder and print expectations share one wording, since only message expectations
        // carry a kind and text worth showing.
        problems.append(e.kind == Kind::Message
                            ? QStringLiteral("expected %1 box never shown: \"%2\"").arg(toString(e.messageKind), e.text)
                            : QStringLiteral("expected file, folder or print dialog never shown"));
    }
    return problems.join(u'\n');
}

void ScriptedDialogs::clear()
{
    m_expected.clear();
    m_shown.clear();
    m_failures.clear();
}

MessageButton ScriptedDialogs::message(const MessageRequest &request)
{
    m_shown.append({request.kind, request.text, request.buttons, request.parent, {}});
    // A mismatch is answered with the last offered button: a box with {Yes, No} gets No, and one
    // with no buttons gets Ok.
    const MessageButton fallback = request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.last();
    // An expectation of another kind at the front, such as a file dialog, also makes this box
    // unexpected and stays queued.
    if (m_expected.empty() || m_expected.front().kind != Kind::Message) {
        m_failures.append(QStringLiteral("unexpected %1 box: \"%2\"").arg(toString(request.kind), request.text));
        return fallback;
    }
    const Expected e = m_expected.front();
    m_expected.pop_front();
    // An empty expected text matches any text, and a mismatched expectation is still used up, so
    // later ones keep their order.
    if (e.messageKind != request.kind || (!e.text.isEmpty() && e.text != request.text)) {
        m_failures.append(QStringLiteral("expected %1 box \"%2\", got %3 box \"%4\"")
                              .arg(toString(e.messageKind), e.text, toString(request.kind), request.text));
        return fallback;
    }
    return e.answer;
}

QString ScriptedDialogs::takeFileAnswer(Kind kind, const QString &what, const QString &startDir)
{
    // File dialogs are recorded as plain messages, with the start folder kept for tests to check.
    m_shown.append({MessageKind::Plain, what, {}, Dialogs::parentWindow(), startDir});
    if (m_expected.empty() || m_expected.front().kind != kind) {
        m_failures.append(QStringLiteral("unexpected dialog: %1").arg(what));
        // An empty answer reads as a cancelled dialog, so print() then returns false.
        return {};
    }
    const QString answer = m_expected.front().text;
    m_expected.pop_front();
    return answer;
}

QString ScriptedDialogs::existingDirectory(const QString &caption, const QString &startDir)
{
    return takeFileAnswer(Kind::Directory, QStringLiteral("folder dialog: %1").arg(caption), startDir);
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &startDir, const QString &)
{
    return takeFileAnswer(Kind::FileName, QStringLiteral("file dialog: %1").arg(caption), startDir);
}

ScriptedDialogs &ScriptedDialogs::expectPrint(const QString &pdfPath)
{
    m_expected.push_back({Kind::Print, MessageKind::Plain, pdfPath, MessageButton::Ok});
    return *this;
}

bool ScriptedDialogs::print(QPrinter &printer)
{
    const QString path = takeFileAnswer(Kind::Print, QStringLiteral("print dialog: %1").arg(printer.docName()));
    if (path.isEmpty())
        return false;
    // Instead of printing, the printer writes a PDF to the scripted path, which a test can read
    // back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

} // namespace agregar
