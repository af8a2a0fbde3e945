#pragma once

#include "MultiSelectModel.h"
#include "Predicado.h"
#include "SearchStatement.h"

#include <optional>

namespace agregar {

// What the multi-select dialog runs: the caller's statement, wrapped afresh before every
// run (MultiSelectStatement), and the rows of the last run, held whole in memory. The
// database filters, never the model. A failing run leaves the fields of the last result
// without rows and throws the database's error.
class MultiSelectQuery
{
public:
    // The caller's statement with no filter, run.
    void open(const QString &callerSql);
    // The plain statement again with a filter line and, when given, the active-state
    // condition as its last line; run.
    void search(const QString &field, const QString &operador, const QString &word, CaseMode mode,
                const std::optional<QString> &activeCondition);
    // Drops the rows.
    void close() { m_model.clear(); }

    const SearchStatement &statement() const { return m_statement; }
    MultiSelectModel &model() { return m_model; }
    const MultiSelectModel &model() const { return m_model; }

private:
    void run();

    QString m_callerSql;
    SearchStatement m_statement;
    MultiSelectModel m_model;
};

} // namespace agregar
