#pragma once

#include <QStringList>
#include <array>

namespace agregar {

// How the eleven grid columns of the multi-select dialog take the fields of a result, by
// position: with multi-selection column i shows field i (SEL in the check column 0);
// with single choice column i + 1 shows field i and the check column stays hidden.
// Column 10 (grdAtivo) is never visible; it carries the active-state field that colours
// the rows.
struct MultiSelectColumns
{
    static constexpr int Count = 11;
    static constexpr int Selection = 0; // grdColunSelecionado
    static constexpr int Active = 10;   // grdAtivo

    // The field (0-based) each column shows; -1: none.
    std::array<int, Count> field{};
    std::array<bool, Count> visible{};
    // The search bar's field list: every field but SEL and the active-state field.
    QStringList entries;
    // More than three fields besides the active-state one (SEL counted): each column as
    // wide as its contents; else the columns share the grid's width.
    bool sizeToContents = false;

    // activeField: the active-state field's name in upper case, empty for none. Throws
    // Error when the result has more fields than the columns can take.
    static MultiSelectColumns of(const QStringList &fields, bool multi, const QString &activeField);
};

} // namespace agregar
