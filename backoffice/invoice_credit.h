#pragma once

#include <QtGlobal>

// What an accepted invoice credits: the partner's percentage of the value paid, rounded half up
// to the cent, capped at the partner's maximum per invoice. Percentage and maximum come in
// ten-thousandths (of a percent, of a real) as the partners table keeps them.
namespace InvoiceCredit {

qint64 cents(qint64 valueCents, qint64 percentual, qint64 valorMax);

} // namespace InvoiceCredit
