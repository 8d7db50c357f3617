#pragma once

// Rules of the ledger that the association sets when it starts the back office.
struct LedgerSettings
{
    // An invoice emitted longer ago than this is not credited.
    int invoiceMaxAgeDays = 180;
};
