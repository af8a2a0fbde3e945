/*
 * A table model over a list of ProdutoAgregarRow. setRows swaps the whole list under a model
 * reset, and setMapping rewrites one row's three mapping fields. The view reads through data,
 * which shows numeric codes without decimals and tints the code column. Only the CodigoAgregar
 * cell takes edits: setData stores the typed text in the row and emits codigoAgregarEditado,
 * leaving the database write to whoever listens. isCell guards every per-cell method against
 * indexes of other models or out of range.
 */
#include "ProdutoAgregarModel.h"

#include "HlsColor.h"

#include <QBrush>
#include <cmath>

namespace agregar {

namespace {
// Whole numbers without decimals; anything else as it stands.
QString wholeNumber(const QVariant &value)
{
    // A null value gives an empty text before any conversion is tried.
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // Only finite whole numbers up to 1e15 are rewritten, which keeps the qint64 cast in range.
    // For example " 12.0" shows as "12", while "12.5", "abc" or "1e20" come back as their own
    // text.
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 1e15)
        return value.toString();
    return QString::number(static_cast<qint64>(number));
}
} // namespace

bool ProdutoAgregarModel::isCell(const QModelIndex &index) const
{
    // Views ask with invalid indexes too; that is no misuse here.
    return index.isValid() && index.model() == this && index.row() < m_rows.size() && index.column() < ColumnCount;
}

QColor ProdutoAgregarModel::codeCellColor(bool oddRow)
{
    return tintWithLuminance(headerColor(), oddRow ? 87 : 90);
}

ProdutoAgregarModel::ProdutoAgregarModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void ProdutoAgregarModel::setRows(QList<ProdutoAgregarRow> rows)
{
    beginResetModel();
    // A reset rather than row inserts: the whole list changes, and persistent indexes into the old
    // rows become invalid.
    m_rows = std::move(rows);
    endResetModel();
}

void ProdutoAgregarModel::setMapping(int row, const AgregarMapping &mapping)
{
    // An out-of-range row is ignored without any signal.
    if (row < 0 || row >= m_rows.size())
        return;
    ProdutoAgregarRow &r = m_rows[row];
    r.id_produto_agregar = mapping.id_produto_agregar;
    r.codigo_agregar = mapping.codigo_agregar;
    r.descricao_produto_agregar = mapping.descricao_produto_agregar;
    // The signalled span runs from the hidden id column through the Agregar description, the three
    // columns just written.
    Q_EMIT dataChanged(index(row, IdProdutoAgregar), index(row, DescricaoProdutoAgregar));
}

int ProdutoAgregarModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProdutoAgregarModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProdutoAgregarModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return {};
    const ProdutoAgregarRow &r = m_rows.at(index.row());
    const bool odd = index.row() % 2 == 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case CodigoProduto:
            // Display shows the reformatted product code and EditRole keeps the raw one. The
            // Agregar code is reformatted for both roles, so its editor opens on the same text the
            // cell shows, and setData compares against that same text.
            return role == Qt::DisplayRole ? wholeNumber(r.codigo_produto) : r.codigo_produto;
        case DescricaoProduto:
            return r.descricao_produto;
        case IdProdutoAgregar:
            return r.id_produto_agregar;
        case CodigoAgregar:
            return wholeNumber(r.codigo_agregar);
        case DescricaoProdutoAgregar:
            return r.descricao_produto_agregar;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == CodigoProduto || index.column() == CodigoAgregar)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The code column is always tinted, darker on odd rows. Other columns get only the grey of
        // odd rows: row 1 is grey, and row 0 keeps the view's own base.
        if (index.column() == CodigoAgregar)
            return QBrush(codeCellColor(odd));
        if (odd)
            return QBrush(oddRowColor());
        return {};
    default:
        return {};
    }
}

QVariant ProdutoAgregarModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        switch (section) {
        case CodigoProduto:
        case CodigoAgregar:
            return QStringLiteral("Código");
        case DescricaoProduto:
        case DescricaoProdutoAgregar:
            return QStringLiteral("Descrição");
        // The hidden id column gets no title.
        default:
            return QString();
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (section == CodigoAgregar)
            return QBrush(headerColor());
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ProdutoAgregarModel::flags(const QModelIndex &index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    // Every cell can be selected. Only CodigoAgregar is also editable, which is the flag
    // ProdutosGrid looks for when a key is typed.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == CodigoAgregar)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ProdutoAgregarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole on the code cell is accepted; any other write reports failure to the view.
    if (role != Qt::EditRole || index.column() != CodigoAgregar || !isCell(index))
        return false;
    const QString codigo = value.toString();
    // Leaving a cell without changing it is no edit.
    if (codigo == wholeNumber(m_rows.at(index.row()).codigo_agregar))
        return true;
    // An empty text stores null, so the cell shows blank like an unmapped row. The row's id and
    // description keep the old mapping until setMapping replaces them.
    m_rows[index.row()].codigo_agregar = codigo.isEmpty() ? QVariant() : QVariant(codigo);
    Q_EMIT dataChanged(index, index);
    // Emitted after dataChanged, so a listener that reads the row already sees the typed value.
    Q_EMIT codigoAgregarEditado(index.row(), codigo);
    return true;
}

} // namespace agregar
