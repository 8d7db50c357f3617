#pragma once

#include "ledger_settings.h"
#include "transaction_handler.h"
#include "exchange/transaction_codes.h"

// Transaction 0811, invoice submission. Credits the member, in the same transaction that
// records the invoice, with the partner's percentage of the value paid (capped at the
// partner's maximum). Refused when the member is not in good standing, the value is zero, the
// discount exceeds the value, the emission is in the future or too old, the emitter is not a partner, or the
// invoice (emitter, series, number) was submitted before by anyone, or the member submitted the
// day's limit of invoices already.
class InvoiceHandler : public TransactionHandler
{
public:
    // A typed emission this far ahead of the back office's clock still counts as now: members
    // live in other time zones and their clocks drift.
    static constexpr qint64 ClockToleranceSeconds = 2 * 3600;

    explicit InvoiceHandler(const LedgerSettings& settings) : m_settings(settings) {}

    QString code() const override { return TransactionCode::Invoice; }
    ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const override;

private:
    LedgerSettings m_settings;
};
