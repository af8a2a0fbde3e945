#pragma once

#include "mapping/ProdutoAgregarRow.h"

#include <QComboBox>
#include <QList>
#include <optional>

namespace agregar {

// A lookup box over the company list: shows razao_social, its key value is
// codigo_empresa. It keeps the list's current row apart from what it shows, as a
// lookup over a dataset does: setting a key value that is not in the list empties the
// box and leaves the current row where it was.
class EmpresaLookupBox : public QComboBox
{
    Q_OBJECT

public:
    explicit EmpresaLookupBox(QWidget *parent = nullptr);

    // Fills the list and stands on its first row (the box shows nothing yet).
    void setEmpresas(const QList<EmpresaRow> &empresas);
    const QList<EmpresaRow> &empresas() const { return m_empresas; }

    // Shows the company of that code and makes it the current row; an unknown code
    // empties the box and keeps the current row.
    void setKeyValue(double codigo_empresa);
    // The code the box shows; none when it is empty.
    std::optional<double> keyValue() const;
    // The company of the list's current row; none when the list is empty.
    std::optional<EmpresaRow> currentEmpresa() const;

private:
    QList<EmpresaRow> m_empresas;
    int m_currentRow = -1;
};

} // namespace agregar
