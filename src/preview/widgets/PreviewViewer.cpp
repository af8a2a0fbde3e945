#include "PreviewViewer.h"

#include "preview/PagedReport.h"
#include "session/Dialogs.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace agregar {

namespace {
// Space round the page inside the scroll box, in pixels.
constexpr int pageSpace = 30;
} // namespace

PreviewViewer::PreviewViewer(QWidget *parent) : QWidget(parent), m_printer(new QPrinter(QPrinter::ScreenResolution))
{
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view = m_preview->findChild<QGraphicsView *>();
    Q_ASSERT(m_view);
    // The viewer's background is the buttons' shadow colour; the page stays white.
    m_view->setBackgroundBrush(palette().color(QPalette::Dark));
    m_view->setFocusPolicy(Qt::NoFocus);
    m_viewport = m_view->viewport();
    m_viewport->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewViewer::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewViewer::previewChanged);
    applyZoom();
}

PreviewViewer::~PreviewViewer()
{
    m_viewport->removeEventFilter(this);
    delete m_preview;
    delete m_printer;
}

bool PreviewViewer::eventFilter(QObject *watched, QEvent *event)
{
    // The page has no menu of its own: the request goes on to the window, whose menu
    // shows as over the rest of it (the preview's view would take it and show nothing).
    if (event->type() == QEvent::ContextMenu && watched == m_viewport) {
        event->ignore();
        return true;
    }
    // A new size refits the page width or the whole page, which moves every page: once
    // the preview has refitted, the page shown before is shown again from its top.
    if (event->type() == QEvent::Resize && watched == m_viewport && pageCount() > 0) {
        const int page = absolutePageNumber();
        QTimer::singleShot(0, this, [this, page] { showPage(page); });
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewViewer::setReport(PagedReport *report)
{
    m_report = report;
    if (report) {
        m_printer->setDocName(report->documentName());
        m_printer->setPageLayout(report->pageLayout());
    }
}

void PreviewViewer::generate()
{
    if (!m_report)
        return;
    setStatusText(QStringLiteral("Gerando o relatório..."));
    m_generating = true;
    m_generationError = nullptr;
    m_preview->updatePreview();
    m_generating = false;
    if (m_generationError) {
        setStatusText({});
        std::rethrow_exception(std::exchange(m_generationError, nullptr));
    }
    applyZoom();
    showPage(1);
    showPageStatus();
}

// The preview widget asks for pages when it is first shown too; only a generation the
// window asked for paints the report. An error must not unwind through Qt's code: it
// is kept and thrown again by generate().
void PreviewViewer::paintRequested(QPrinter *printer)
{
    if (!m_generating || !m_report)
        return;
    try {
        printReport(*m_report, *printer);
    } catch (...) {
        m_generationError = std::current_exception();
    }
}

int PreviewViewer::pageCount() const
{
    return m_preview->pageCount();
}

int PreviewViewer::absolutePageNumber() const
{
    return pageCount() > 0 ? m_preview->currentPage() : 0;
}

void PreviewViewer::firstPage()
{
    gotoPage(1);
}

void PreviewViewer::priorPage()
{
    gotoPage(absolutePageNumber() - 1);
}

void PreviewViewer::nextPage()
{
    gotoPage(absolutePageNumber() + 1);
}

void PreviewViewer::lastPage()
{
    gotoPage(pageCount());
}

void PreviewViewer::gotoPage(int page)
{
    if (page >= 1 && page <= pageCount())
        showPage(page);
    // The page field shows the page shown, also after a number beyond the report.
    Q_EMIT pageChanged();
}

void PreviewViewer::showPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    m_preview->setCurrentPage(page);
    m_view->verticalScrollBar()->setValue(pageBox(page).top);
    previewChanged();
}

void PreviewViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    applyZoom();
}

void PreviewViewer::setZoomPercentage(int percent)
{
    m_zoomSetting = ZoomSetting::Percentage;
    m_zoomPercentage = percent;
    applyZoom();
}

void PreviewViewer::applyZoom()
{
    const int page = absolutePageNumber();
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        m_preview->fitToWidth();
        break;
    case ZoomSetting::WholePage:
        m_preview->fitInView();
        break;
    case ZoomSetting::Percentage:
        m_preview->setZoomFactor(m_zoomPercentage / 100.0);
        break;
    }
    // A new scale moves every page: show the same page from its top.
    if (page > 0)
        showPage(page);
}

void PreviewViewer::print()
{
    if (!m_report)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report->documentName());
    printer.setPageLayout(m_report->pageLayout());
    if (!Dialogs::print(printer))
        return;
    setStatusText(QStringLiteral("Imprimindo..."));
    try {
        printReport(*m_report, printer);
    } catch (...) {
        showPageStatus();
        throw;
    }
    showPageStatus();
}

QGraphicsItem *PreviewViewer::pageItem(int page) const
{
    QList<QGraphicsItem *> pages;
    for (QGraphicsItem *item : m_view->scene()->items()) {
        if (!item->parentItem())
            pages.append(item);
    }
    std::sort(pages.begin(), pages.end(),
              [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->pos().y() < b->pos().y(); });
    return page >= 1 && page <= pages.size() ? pages.at(page - 1) : nullptr;
}

PreviewViewer::PageBox PreviewViewer::pageBox(int page) const
{
    const QGraphicsItem *item = pageItem(page);
    if (!item)
        return {};
    const QScrollBar *vertical = m_view->verticalScrollBar();
    const QRect inViewport = m_view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    const int itemTop = inViewport.top() + vertical->value();
    const int height = inViewport.height();
    const int visible = m_view->viewport()->height();
    const auto scrollValue = [vertical](int value) {
        return std::clamp(value, vertical->minimum(), vertical->maximum());
    };
    // A page that fits is shown whole, centred; a taller one scrolls from a space above
    // its top to a space below its bottom.
    if (height <= visible)
        return {scrollValue(itemTop - (visible - height) / 2), 0};
    const int top = scrollValue(itemTop - pageSpace);
    const int end = scrollValue(itemTop + height + pageSpace - visible);
    return {top, std::max(0, end - top)};
}

ScrollBoxState PreviewViewer::scrollBox() const
{
    const QScrollBar *vertical = m_view->verticalScrollBar();
    const PageBox page = pageBox(absolutePageNumber());
    ScrollBoxState box;
    box.verticalBottom = page.bottom;
    box.verticalPosition = std::clamp(vertical->value() - page.top, 0, box.verticalBottom);
    box.verticalIncrement = std::max(1, vertical->singleStep());
    box.horizontalIncrement = std::max(1, m_view->horizontalScrollBar()->singleStep());
    box.page = absolutePageNumber();
    box.pageCount = pageCount();
    return box;
}

void PreviewViewer::setVerticalPosition(int position)
{
    const PageBox page = pageBox(absolutePageNumber());
    m_view->verticalScrollBar()->setValue(page.top + std::clamp(position, 0, page.bottom));
}

void PreviewViewer::scrollHorizontally(int by)
{
    QScrollBar *horizontal = m_view->horizontalScrollBar();
    horizontal->setValue(horizontal->value() + by);
}

void PreviewViewer::previewChanged()
{
    const int page = absolutePageNumber();
    if (page == m_lastPage)
        return;
    m_lastPage = page;
    showPageStatus();
    Q_EMIT pageChanged();
}

void PreviewViewer::showPageStatus()
{
    const int count = pageCount();
    setStatusText(count > 0 ? QStringLiteral("Página %1 de %2").arg(absolutePageNumber()).arg(count) : QString());
}

void PreviewViewer::setStatusText(const QString &text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    Q_EMIT statusChanged();
}

} // namespace agregar
