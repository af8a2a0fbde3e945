#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace agregar {

// The four file groups of a run, by their item in the window's check group.
enum class ExportGroup { Empresas = 0, Produtos = 1, NotasProdutor = 2, NotasVendas = 3 };

// What the export window's controls hold when Export is pressed.
struct ExportInput
{
    double codigoEmpresa = 0;         // codigo_empresa of the chosen company
    std::optional<QDate> dataInicial; // empty (or invalid): no date set
    std::optional<QDate> dataFinal;
    QString pasta;                // the folder text, as typed
    std::array<bool, 4> grupos{}; // checked groups, by ExportGroup

    void setGroup(ExportGroup group, bool checked) { grupos[static_cast<size_t>(group)] = checked; }
    bool group(ExportGroup group) const { return grupos[static_cast<size_t>(group)]; }
};

// The control a refused input check names, so that the window can focus it.
enum class ExportControl { None, DataInicial, Pasta };

} // namespace agregar
