#pragma once

#include <QTableView>

namespace agregar {

// The product grid: Enter moves on to the next cell as Tab does (Tab runs on to the next
// row at the end of a row), and while it is locked for loading it shows "Carregando
// dados, aguarde..." over its rows.
class ProdutosGrid : public QTableView
{
    Q_OBJECT

public:
    static QString loadingText() { return QStringLiteral("Carregando dados, aguarde..."); }

    explicit ProdutosGrid(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    // Locks the grid and draws the loading image at once, or takes it away.
    void setLoading(bool loading);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_loading = false;
};

} // namespace agregar
