#include "document_lock.h"

#include "store.h"

void DocumentLock::hold(Store& store, Space space, const QString& cpfcnpj)
{
    // Two 32-bit keys: a space apart from the one-key lock of the schema's creation.
    if (store.isPostgres())
        store.run(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {static_cast<int>(space), cpfcnpj});
}
