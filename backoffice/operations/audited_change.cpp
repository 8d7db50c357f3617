/*
 * Gives the operations one shared way to run in a transaction and to turn a StoreError into a
 * result.
 */
#include "backoffice/operations/audited_change.h"

#include "backoffice/store.h"
#include "backoffice/store_transaction.h"

namespace AuditedChange {

OperationResult run(Store& store, const std::function<OperationResult()>& change)
{
    try {
        StoreTransaction transaction(store);
        OperationResult result = change();
        // A refusal returns without the commit, although nothing was thrown.
        if (result.ok())
            transaction.commit();
        return result;
    } catch (const StoreError& e) {
        return OperationResult::failed(e.message);
    }
}

} // namespace AuditedChange
