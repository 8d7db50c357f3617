#pragma once

#include "transaction_handler.h"

// Transactions 0805 (statement: summary line and detail lines) and 0809 (statement of uses:
// detail lines) of the period the request names. The requests carry no password: they are
// answered only when the e-mail, area code and phone match the member's stored ones, and
// refused with one message otherwise (also for an unknown document); wrong pairs count towards
// the document's ContactProofLimit.
class StatementHandler : public TransactionHandler
{
public:
    enum class Kind { Statement, Uses };

    explicit StatementHandler(Kind kind) : m_kind(kind) {}

    QString code() const override;
    ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const override;

private:
    Kind m_kind;
};
