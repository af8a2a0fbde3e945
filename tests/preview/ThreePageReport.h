#pragma once

#include "preview/PagedReport.h"
#include "session/Errors.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace agregar::test {

// A report of three Letter pages, each saying "Página N" at its top and "Fim N" at its
// bottom; counts its generations, and throws from generate() when told to.
class ThreePageReport : public PagedReport
{
public:
    int generations = 0;
    bool fail = false;

    QString documentName() const override { return QStringLiteral("Report"); }
    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                           QPageLayout::Millimeter);
    }
    void generate(QPagedPaintDevice &device) override
    {
        ++generations;
        if (fail)
            throw Error(QStringLiteral("the report has no pages today"));
        QPainter painter(&device);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(28);
        painter.setFont(font);
        const QRect page = painter.viewport();
        for (int n = 1; n <= 3; ++n) {
            if (n > 1)
                device.newPage();
            painter.drawText(page, Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("Página %1").arg(n));
            painter.drawText(page, Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("Fim %1").arg(n));
        }
    }
};

} // namespace agregar::test
