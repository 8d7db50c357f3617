#include "store_transaction.h"

#include "store.h"

StoreTransaction::StoreTransaction(Store& store) : m_store(store)
{
    m_store.run(m_store.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

StoreTransaction::~StoreTransaction()
{
    if (!m_open)
        return;
    try {
        m_store.run(QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // The connection is gone; the server has dropped the transaction with it.
    }
}

void StoreTransaction::commit()
{
    m_store.run(QStringLiteral("COMMIT"));
    m_open = false;
}
