#pragma once

#include "export/ExportProgress.h"

#include <QLabel>

namespace agregar {

// The export window's waiting panel `pnlGerandoArquivo`: white, lowered bevel, bold blue
// text, centred on its window while a run works. The run never returns to the event
// loop until it ends, so every change is painted at once. Besides the run's texts it
// shows the running record count of a long file.
class WaitingPanel : public QLabel, public ExportProgress
{
    Q_OBJECT

public:
    explicit WaitingPanel(QWidget *parent);

    void showPanel(const QString &text) override;
    void setPanelText(const QString &text) override;
    void hidePanel() override;
    void recordsWritten(const QString &fileName, qint64 records) override;

private:
    void placeInTheMiddle();
    void paintNow();

    QString m_text;
};

} // namespace agregar
