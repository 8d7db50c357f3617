#include "invoice_credit.h"

#include <algorithm>

namespace InvoiceCredit {

qint64 cents(qint64 valueCents, qint64 percentual, qint64 valorMax)
{
    // value * (percentual / 10000) / 100; both factors are bounded by the layouts (11 digits of
    // cents, at most 100 %), so the product fits.
    const qint64 credit = (valueCents * percentual + 500000) / 1000000;
    return std::min(credit, valorMax / 100);
}

} // namespace InvoiceCredit
