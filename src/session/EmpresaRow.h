#pragma once

#include <QString>

namespace agregar {

// A row of a company list: the company's code and the text the list shows.
struct EmpresaRow
{
    double codigo_empresa = 0;
    QString razao_social;
};

} // namespace agregar
