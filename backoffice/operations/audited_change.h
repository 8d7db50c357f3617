#pragma once

#include "backoffice/operations/operation_result.h"

#include <functional>

class Store;

// Runs one change in one store transaction: `change` makes it and writes its audit row; the
// transaction commits only when it returns Done, and a StoreError (the audit row's too) rolls
// everything back and becomes Failed.
namespace AuditedChange {

OperationResult run(Store& store, const std::function<OperationResult()>& change);

} // namespace AuditedChange
