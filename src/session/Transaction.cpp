#include "Transaction.h"

#include "Errors.h"
#include "Global_Library.h"
#include "Query.h"

namespace agregar {

Transaction::Transaction()
{
    if (!Global_Library)
        throw DatabaseError(QStringLiteral("O módulo de dados da biblioteca não existe."));
    m_db = Global_Library->DBXConnection();
    if (!m_db.transaction())
        throw DatabaseError(databaseMessage(m_db.lastError()));
    m_open = true;
}

Transaction::~Transaction()
{
    // The error that brought us here is the one to report; a failed rollback ends the
    // transaction all the same.
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit()) {
        // A commit refused (a server too busy to take it) leaves the transaction open.
        const QString message = databaseMessage(m_db.lastError());
        m_db.rollback();
        m_open = false;
        throw DatabaseError(message);
    }
    m_open = false;
}

} // namespace agregar
