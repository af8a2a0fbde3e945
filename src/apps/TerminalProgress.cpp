/*
 * Shows export progress on a text stream: each panel text on a line of its own and, on a terminal
 * only, a record count redrawn in place after a carriage return. m_countShown marks a count line
 * still left open, so the next panel text, or the hiding of the panel, first ends it with a
 * newline.
 */
#include "TerminalProgress.h"

#include "Console.h"
#include "Terminal.h"

#include <QTextStream>

namespace agregar {

// Whether stderr is a terminal is read once, when the object is made.
TerminalProgress::TerminalProgress() : TerminalProgress(Console::err(), Terminal::isTerminal(Terminal::Stream::Err))
{
}

TerminalProgress::TerminalProgress(QTextStream &stream, bool terminal) : m_stream(stream), m_terminal(terminal)
{
}

void TerminalProgress::showPanel(const QString &text)
{
    setPanelText(text);
}

void TerminalProgress::setPanelText(const QString &text)
{
    endCountLine();
    m_stream << text << Qt::endl;
}

void TerminalProgress::hidePanel()
{
    endCountLine();
}

void TerminalProgress::recordsWritten(const QString &fileName, qint64 records)
{
    if (!m_terminal)
        return;
    // The count only grows, so the new text always covers the old one.
    m_stream << "\r  " << fileName << ": " << records << (records == 1 ? " registro" : " registros") << Qt::flush;
    // Marks the line as open, since no newline follows the count.
    m_countShown = true;
}

void TerminalProgress::endCountLine()
{
    if (m_countShown) {
        m_stream << Qt::endl;
        m_countShown = false;
    }
}

} // namespace agregar
