#pragma once

#include "preview/PagedReport.h"

#include <QImage>
#include <QString>
#include <optional>

class QPainter;

namespace agregar {

// The import layout sheet (ppLayout): one Letter page that tells how a code table file
// is laid out, with a picture of an example. Its content is fixed apart from the
// company's logo, the user's name and the print time, which each generation fills in.
// Its owner (the mapping window) keeps it while it lives: the logo is read on the first
// generation only.
class LayoutSheet : public PagedReport
{
public:
    LayoutSheet();

    QString documentName() const override;
    QPageLayout pageLayout() const override;
    // The before-print step, then the page. The user's name is read each time; its
    // query's error leaves before anything is painted.
    void generate(QPagedPaintDevice &device) override;

    // The software's maker, in the footer.
    static QString makerName();

private:
    // ppLayoutBeforePrint: the logo (once), then the user label.
    void beforePrint();
    void paint(QPainter &painter, qreal printableHeight, const QString &printed) const;

    int m_logoTag = 0; // ppImage1's tag: 1 once the logo was tried
    std::optional<QImage> m_logo;
    QString m_userLabel;
    QImage m_example;
};

} // namespace agregar
