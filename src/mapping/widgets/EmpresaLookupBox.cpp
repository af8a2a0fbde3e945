/*
 * A combo box over a company list that keeps a current row, m_currentRow, apart from the index it
 * shows. A user's choice and a known key move both. Clearing the box or an unknown key empties
 * only the display. keyValue reads the shown index while currentEmpresa reads the current row, so
 * the two differ while the box is empty.
 */
#include "EmpresaLookupBox.h"

namespace agregar {

EmpresaLookupBox::EmpresaLookupBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(5);
    // A choice in the box moves the current row; emptying the box does not.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // QComboBox reports -1 both on clear() and on setCurrentIndex(-1).
        if (index >= 0)
            m_currentRow = index;
    });
}

void EmpresaLookupBox::setEmpresas(const QList<EmpresaRow> &empresas)
{
    m_empresas = empresas;
    clear();
    for (const EmpresaRow &e : empresas)
        addItem(e.razao_social, e.codigo_empresa);
    // The box starts empty on screen yet stands on row 0, so currentEmpresa returns the first
    // company until a choice is made.
    setCurrentIndex(-1);
    m_currentRow = empresas.isEmpty() ? -1 : 0;
}

void EmpresaLookupBox::setKeyValue(double codigo_empresa)
{
    for (int row = 0; row < m_empresas.size(); ++row) {
        // The first row with an equal code wins. An unknown code falls through and empties the box
        // without touching m_currentRow.
        if (m_empresas.at(row).codigo_empresa == codigo_empresa) {
            m_currentRow = row;
            setCurrentIndex(row);
            return;
        }
    }
    setCurrentIndex(-1);
}

std::optional<double> EmpresaLookupBox::keyValue() const
{
    if (currentIndex() < 0)
        return std::nullopt;
    return m_empresas.at(currentIndex()).codigo_empresa;
}

std::optional<EmpresaRow> EmpresaLookupBox::currentEmpresa() const
{
    if (m_currentRow < 0 || m_currentRow >= m_empresas.size())
        return std::nullopt;
    return m_empresas.at(m_currentRow);
}

} // namespace agregar
