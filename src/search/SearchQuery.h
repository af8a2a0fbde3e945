#pragma once

#include "Predicado.h"
#include "RowSetModel.h"
#include "SearchStatement.h"

namespace agregar {

// What a search dialog runs: its statement and the rows of the last run, held whole in
// memory. Every run executes the whole statement on the main connection and reads all
// of its rows; the database filters and orders, never the model. A failing run leaves
// the fields of the last result without rows and throws the database's error.
class SearchQuery
{
public:
    // Starts from the caller's statement with no filter (ordered by orderField when it is
    // not empty) and runs it.
    void open(const QString &callerSql, const QString &orderField);
    // Replaces the filter line, keeps the order, runs again.
    void search(const QString &field, const QString &operador, const QString &word, CaseMode mode);
    // Replaces the order line (always ascending), keeps the filter, runs again.
    void reorder(const QString &field);
    // Drops the rows.
    void close();

    const SearchStatement &statement() const { return m_statement; }
    RowSetModel &model() { return m_model; }
    const RowSetModel &model() const { return m_model; }

private:
    void run();

    SearchStatement m_statement;
    RowSetModel m_model;
};

} // namespace agregar
