/*
 * Draws a horizontal header in two rows. The base QHeaderView paints the column titles shifted
 * down by one header height, and paintEvent then paints each band over the top strip this frees,
 * using the style's header control. bandRect recomputes a band's span from the current section
 * positions on every paint, so resizes, moves and scrolling need only a repaint, which the
 * constructor connects. Without bands the extra row has zero height and the header draws like a
 * plain one.
 */
#include "BandedHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace agregar {

BandedHeaderView::BandedHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // The band row spans several sections: any change of theirs repaints it whole.
    const auto repaint = [this] { viewport()->update(); };
    connect(this, &QHeaderView::sectionResized, this, repaint);
    connect(this, &QHeaderView::sectionMoved, this, repaint);
    connect(this, &QHeaderView::geometriesChanged, this, repaint);
}

void BandedHeaderView::setBands(const QList<Band> &bands)
{
    m_bands = bands;
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::bandRowHeight() const
{
    // The band row is as high as a plain header row, so a banded header is twice that height.
    return m_bands.isEmpty() ? 0 : QHeaderView::sizeHint().height();
}

QSize BandedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandRowHeight();
    return size;
}

QRect BandedHeaderView::bandRect(int band) const
{
    const Band &b = m_bands.at(band);
    int left = 0;
    int right = -1;
    // Walks the logical columns and skips hidden ones. After a move the sections need not be
    // adjacent, so the span takes the smallest left and the largest right edge. right below left
    // means nothing has been found yet. For example, sections at 0..58 and 58..359 give QRect(0,
    // 0, 359, h).
    for (int column = b.firstColumn; column <= b.lastColumn && column < count(); ++column) {
        if (isSectionHidden(column))
            continue;
        const int x = sectionViewportPosition(column);
        const int end = x + sectionSize(column);
        if (right < left) {
            left = x;
            right = end;
        } else {
            left = std::min(left, x);
            right = std::max(right, end);
        }
    }
    // When no column of the band is visible, right stays at -1 and the empty rect makes paintEvent
    // skip the band.
    if (right <= left)
        return {};
    return QRect(left, 0, right - left, bandRowHeight());
}

void BandedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Moving the section's top edge down leaves the band strip for paintEvent to fill.
    QHeaderView::paintSection(painter, rect.adjusted(0, bandRowHeight(), 0, 0), logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent *event)
{
    // Sections are painted first, and the bands go over them.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (int band = 0; band < m_bands.size(); ++band) {
        const QRect rect = bandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = band;
        option.text = m_bands.at(band).caption;
        option.textAlignment = Qt::AlignCenter;
        option.state |= QStyle::State_Raised;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace agregar
