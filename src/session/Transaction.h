#pragma once

#include <QSqlDatabase>

namespace agregar {

// A transaction on the library's connection, for work that must be written whole or not
// at all: begun when made, undone when it goes without commit() (an error on the way).
// The statements run meanwhile are not committed one by one. Throws DatabaseError with
// the database's own message.
class Transaction
{
public:
    // On the main connection of Global_Library.
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace agregar
