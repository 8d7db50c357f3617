#pragma once

#include "transaction_handler.h"
#include "exchange/transaction_codes.h"

// Transaction 0812, access count of the live broadcast. Stores each accepted count (who, from
// which machine, when). Refused when the member is not in good standing, or when another
// machine counted for the same member within the last 5 minutes (one viewing per member).
class AccessCountHandler : public TransactionHandler
{
public:
    static constexpr qint64 WindowSeconds = 5 * 60;

    QString code() const override { return TransactionCode::AccessCount; }
    ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const override;
};
