#include "TerminalProgress.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace agregar {

namespace {
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}
} // namespace

TerminalProgress::TerminalProgress() : m_terminal(isatty(STDERR_FILENO) == 1)
{
}

void TerminalProgress::showPanel(const QString &text)
{
    setPanelText(text);
}

void TerminalProgress::setPanelText(const QString &text)
{
    endCountLine();
    err() << text << Qt::endl;
}

void TerminalProgress::hidePanel()
{
    endCountLine();
}

void TerminalProgress::recordsWritten(const QString &fileName, qint64 records)
{
    if (!m_terminal)
        return;
    err() << "\r  " << fileName << ": " << records << " records" << Qt::flush;
    m_countShown = true;
}

void TerminalProgress::endCountLine()
{
    if (m_countShown) {
        err() << Qt::endl;
        m_countShown = false;
    }
}

} // namespace agregar
