#pragma once

#include "export/ExportProgress.h"

namespace agregar {

// The waiting panel on stderr: each panel text on a line of its own and, when stderr is
// a terminal, a running record count on long files.
class TerminalProgress : public ExportProgress
{
public:
    TerminalProgress();

    void showPanel(const QString &text) override;
    void setPanelText(const QString &text) override;
    void hidePanel() override;
    void recordsWritten(const QString &fileName, qint64 records) override;

private:
    void endCountLine();

    bool m_terminal;
    bool m_countShown = false;
};

} // namespace agregar
