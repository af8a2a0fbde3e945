#pragma once

#include "export/ExportProgress.h"

class QTextStream;

namespace agregar {

// The waiting panel on stderr: each panel text on a line of its own and, on a terminal,
// the running record count of the file being written on one line, rewritten in place
// each time the engine reports it. On a pipe only the panel texts.
class TerminalProgress : public ExportProgress
{
public:
    // On stderr; a terminal when stderr is one.
    TerminalProgress();
    TerminalProgress(QTextStream &stream, bool terminal);

    void showPanel(const QString &text) override;
    void setPanelText(const QString &text) override;
    void hidePanel() override;
    void recordsWritten(const QString &fileName, qint64 records) override;

private:
    void endCountLine();

    QTextStream &m_stream;
    bool m_terminal;
    bool m_countShown = false;
};

} // namespace agregar
