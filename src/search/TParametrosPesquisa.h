#pragma once

#include "PgStyle.h"

#include <QString>
#include <QVariant>

namespace agregar {

// What a caller hands the multi-select search dialog for one call. The dialog puts it
// back to these defaults when the call ends, whatever the outcome.
struct TParametrosPesquisa
{
    // The caller's complete SELECT: with multi-selection SEL first (1 ticked, 0 not),
    // then up to nine fields to show, then the active-state field (1 active, 0 not).
    QString Sql;
    // Not read by the dialog; the returned field is the dialog's own ResultField.
    QVariant ResultField = 1;
    // 1-based in the field list, counted without SEL and the active-state field.
    QVariant DefaultField = 2;
    // 1-based in the operator list: 3 is "Contendo".
    QVariant DefaultOperator = 3;
    // The active-state field's name in upper case; empty: "ATIVO" when the statement
    // holds that text anywhere, else none.
    QString nomeCampoAtivo;
    // Not read by the dialog: its search bar is always shown.
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

} // namespace agregar
