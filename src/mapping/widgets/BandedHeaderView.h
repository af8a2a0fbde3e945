#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

namespace agregar {

// A horizontal header with a row of bands above the column titles: each band spans a
// run of columns and follows their sizes, moves and scrolling, so the grid stays one
// QTableView.
class BandedHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    struct Band
    {
        QString caption;
        int firstColumn; // logical columns, both included
        int lastColumn;
    };

    explicit BandedHeaderView(QWidget *parent = nullptr);

    void setBands(const QList<Band> &bands);
    const QList<Band> &bands() const { return m_bands; }
    // The band's span in viewport coordinates; empty when none of its columns shows.
    QRect bandRect(int band) const;
    int bandRowHeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QList<Band> m_bands;
};

} // namespace agregar
