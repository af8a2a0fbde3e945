#pragma once

#include "session/EmpresaRow.h"

#include <QList>

namespace agregar::ExportCompanies {

// qryEmpresa: the companies the user may export, by name; razao_social is "(NN) name".
// Read by the export window's list and by the command line's company check.
QList<EmpresaRow> permitted();

// Whether codigoEmpresa is one of permitted().
bool isPermitted(double codigoEmpresa);

} // namespace agregar::ExportCompanies
