#include "WaitingPanel.h"

#include "export/ExportFileWriter.h"
#include "session/FormatSettings.h"

namespace agregar {

namespace {
// "1.234.567" with the library's thousands separator.
QString grouped(qint64 number)
{
    QString digits = QString::number(number);
    const QChar separator = FormatSettings::library().thousandSeparator();
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits;
}
} // namespace

WaitingPanel::WaitingPanel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("pnlGerandoArquivo"));
    setFixedSize(441, 70);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    arial.setBold(true);
    setFont(arial);
    setText(QStringLiteral("Aguarde! Validando os produtos das Notas Fiscais no período..."));
    hide();
}

void WaitingPanel::placeInTheMiddle()
{
    // Integer halves, as the window's own placement rounds them.
    const QWidget *window = parentWidget();
    move(window->width() / 2 - width() / 2, window->height() / 2 - height() / 2);
}

void WaitingPanel::paintNow()
{
    repaint();
}

void WaitingPanel::showPanel(const QString &text)
{
    placeInTheMiddle();
    m_text = text;
    setText(text);
    show();
    raise();
    // The whole window: the box that asked before the run has just closed over it, and
    // without a compositor nothing else redraws what it covered until the run ends.
    parentWidget()->repaint();
}

void WaitingPanel::setPanelText(const QString &text)
{
    m_text = text;
    setText(text);
    paintNow();
}

void WaitingPanel::hidePanel()
{
    hide();
}

void WaitingPanel::recordsWritten(const QString &, qint64 records)
{
    // A short file ends before its first count: nothing to show.
    if (records < ExportFileWriter::kProgressEvery)
        return;
    setText(m_text + u'\n' + QStringLiteral("%1 registros").arg(grouped(records)));
    paintNow();
}

} // namespace agregar
