#pragma once

#include "ProdutoAgregarRow.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace agregar {

// The product list of the mapping window: one row per product of the period, the
// grid's five columns (the Agregar id hidden by the view). Only the Agregar code is
// editable; a value committed there is kept as the row's cached value and reported by
// codigoAgregarEditado, and the window then re-reads the row from the database.
class ProdutoAgregarModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        CodigoProduto,
        DescricaoProduto,
        IdProdutoAgregar,
        CodigoAgregar,
        DescricaoProdutoAgregar,
        ColumnCount
    };

    static QColor headerColor() { return QColor(254, 231, 137); }
    static QColor oddRowColor() { return QColor(244, 244, 244); }
    // The code cells' background on a row: the header colour at 87 % luminance on odd
    // rows, 90 % on the others.
    static QColor codeCellColor(bool oddRow);

    explicit ProdutoAgregarModel(QObject *parent = nullptr);

    void setRows(QList<ProdutoAgregarRow> rows);
    const QList<ProdutoAgregarRow> &rows() const { return m_rows; }
    const ProdutoAgregarRow &row(int index) const { return m_rows.at(index); }
    // Replaces a row's mapping by what the database holds.
    void setMapping(int row, const AgregarMapping &mapping);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // The user committed text in a row's code cell.
    void codigoAgregarEditado(int row, const QString &codigo);

private:
    bool isCell(const QModelIndex &index) const;

    QList<ProdutoAgregarRow> m_rows;
};

} // namespace agregar
