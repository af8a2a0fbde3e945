#pragma once

#include <QString>

namespace agregar {

// Where a run shows how far it is: the export window's waiting panel, or the terminal.
// The run does not return to any event loop until it ends, so an implementation that
// paints must repaint at once.
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;
    // The panel appears with this text.
    virtual void showPanel(const QString &text) = 0;
    virtual void setPanelText(const QString &text) = 0;
    // Called whatever way the work ends (a stop, an error or the normal end).
    virtual void hidePanel() = 0;
    // Every few thousand records while a file is written, and once when it is complete.
    virtual void recordsWritten(const QString &fileName, qint64 records)
    {
        Q_UNUSED(fileName);
        Q_UNUSED(records);
    }
};

} // namespace agregar
