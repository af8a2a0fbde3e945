#include "SearchQuery.h"

namespace agregar {

void SearchQuery::open(const QString &callerSql, const QString &orderField)
{
    m_model.clear();
    m_statement = SearchStatement::around(callerSql, orderField);
    run();
}

void SearchQuery::search(const QString &field, const QString &operador, const QString &word, CaseMode mode)
{
    m_statement.setFilter(filterLine(field, operador, word, mode));
    run();
}

void SearchQuery::reorder(const QString &field)
{
    m_statement.setOrder(SearchStatement::titleOrderLine(field));
    run();
}

void SearchQuery::close()
{
    m_model.clear();
}

void SearchQuery::run()
{
    // A failing run leaves the titles without rows: an empty result, whose OK gives null.
    m_model.setRows({m_model.fieldNames(), {}});
    m_model.setRows(RowSet::select(m_statement.lines()));
}

} // namespace agregar
