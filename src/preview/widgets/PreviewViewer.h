#pragma once

#include "preview/PageFieldKeys.h"

#include <QString>
#include <QWidget>
#include <exception>

class QGraphicsItem;
class QGraphicsView;
class QPrintPreviewWidget;
class QPrinter;

namespace agregar {

class PagedReport;

// The preview's viewer: Qt's print preview widget with the operations the preview
// window asks of a report viewer (generate, page moves, zoom, status, print) and a
// scroll box that runs over the page shown, from its top to its bottom.
class PreviewViewer : public QWidget
{
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit PreviewViewer(QWidget *parent = nullptr);
    ~PreviewViewer() override;

    // The report is not owned; nothing is generated until generate().
    void setReport(PagedReport *report);
    PagedReport *report() const { return m_report; }
    // Generates the report's pages into the viewer; throws what the report threw.
    void generate();

    int pageCount() const;
    // The page shown, from 1; 0 before the report is generated.
    int absolutePageNumber() const;
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // A number outside the report's pages leaves the page shown.
    void gotoPage(int page);

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return m_zoomPercentage; }
    // Shows the page at percent of its real size.
    void setZoomPercentage(int percent);

    QString statusText() const { return m_statusText; }

    // The platform's print dialog, then the report generated on the printer chosen.
    void print();

    ScrollBoxState scrollBox() const;
    // Within the page shown, kept between its top (0) and its bottom.
    void setVerticalPosition(int position);
    void scrollHorizontally(int by);

    QPrintPreviewWidget *previewWidget() const { return m_preview; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void pageChanged();
    void statusChanged();

private:
    void paintRequested(QPrinter *printer);
    void previewChanged();
    void showPage(int page);
    void applyZoom();
    void setStatusText(const QString &text);
    void showPageStatus();
    QGraphicsItem *pageItem(int page) const;
    // The page's scroll box in the view's vertical scroll values: the value that shows
    // its top, and how far it scrolls from there.
    struct PageBox
    {
        int top = 0;
        int bottom = 0;
    };
    PageBox pageBox(int page) const;

    QPrinter *m_printer = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QGraphicsView *m_view = nullptr;
    QWidget *m_viewport = nullptr;
    PagedReport *m_report = nullptr;
    bool m_generating = false;
    std::exception_ptr m_generationError;
    int m_lastPage = 0;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    QString m_statusText;
};

} // namespace agregar
