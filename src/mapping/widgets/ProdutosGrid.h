#pragma once

#include <QTableView>

namespace agregar {

// The product grid: Enter moves on to the next cell as Tab does (Tab runs on to the next
// row at the end of a row), and while it is locked for loading it shows "Carregando
// dados, aguarde..." over its rows. Typed characters start editing the current row's
// editable cell, whichever cell of the row is current; the grid has no keyboard search,
// so typing never moves to another row.
class ProdutosGrid : public QTableView
{
    Q_OBJECT

public:
    static QString loadingText() { return QStringLiteral("Carregando dados, aguarde..."); }

    explicit ProdutosGrid(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    // Locks the grid and draws the loading image at once, or takes it away.
    void setLoading(bool loading);
    void keyboardSearch(const QString &search) override;
    using QTableView::edit;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // index itself when it can be edited, else the first visible cell of its row that can.
    QModelIndex editableCellOf(const QModelIndex &index) const;

    bool m_loading = false;
};

} // namespace agregar
