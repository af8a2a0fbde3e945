#include "MultiSelectQuery.h"

#include "MultiSelectStatement.h"

namespace agregar {

void MultiSelectQuery::open(const QString &callerSql)
{
    m_model.clear();
    m_callerSql = callerSql;
    m_statement = MultiSelectStatement::around(callerSql);
    run();
}

void MultiSelectQuery::search(const QString &field, const QString &operador, const QString &word, CaseMode mode,
                              const std::optional<QString> &activeCondition)
{
    // From the plain lines, so that the last filter and condition are gone.
    m_statement = MultiSelectStatement::around(m_callerSql);
    m_statement.setFilter(filterLine(field, operador, word, mode));
    if (activeCondition)
        m_statement.append(*activeCondition);
    run();
}

void MultiSelectQuery::run()
{
    // A failing run leaves the titles without rows.
    m_model.setRows({m_model.fieldNames(), {}});
    m_model.setRows(RowSet::select(m_statement.lines()));
}

} // namespace agregar
