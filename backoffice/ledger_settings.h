#pragma once

// Rules of the ledger that the association sets when it starts the back office.
struct LedgerSettings
{
    // An invoice emitted longer ago than this is not credited.
    int invoiceMaxAgeDays = 180;
    // 0811 carries no credential: anyone may submit in a member's name, so a member's ledger
    // takes at most this many invoices a day.
    int invoicesPerDay = 20;
};
