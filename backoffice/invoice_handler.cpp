/*
 * Turns one invoice request into a step that runs later against a store. prepare parses the line
 * and captures the settings and the clock; the returned lambda does the checks and then both
 * writes. The checks run in a fixed order and the first that fails gives the refusal, so nothing
 * is written unless all of them pass.
 */
#include "invoice_handler.h"

#include "invoice_credit.h"
#include "invoice_repository.h"
#include "ledger_refusals.h"
#include "ledger_repository.h"
#include "member_standing.h"
#include "partner_repository.h"
#include "single_data_line.h"
#include "exchange/invoice_data_line.h"

#include <QDateTime>

namespace {

// The description of the credit in the statement.
QString creditDescription(const PartnerRecord& partner)
{
    return QStringLiteral("Nota ") + partner.nome;
}

} // namespace

ApplyStep InvoiceHandler::prepare(const Request& request, Store&, qint64 nowSeconds) const
{
    const InvoiceDataLine data = readSingleDataLine<InvoiceDataLine>(request);
    // Copied to a local so that the lambda captures the settings by value and not through `this`:
    // the step may then outlive the handler.
    const LedgerSettings settings = m_settings;
    return [data, settings, nowSeconds](Store& s) {
        const int maxAgeDays = settings.invoiceMaxAgeDays;
        const auto refuse = [&data](const QString& status, const QString& message) {
            return Answer::refusal(status, data.document, message);
        };
        // This check has to stay ahead of the daily count, which relies on the row lock taken
        // here. A missing status gets the same refusal as a bad one.
        const std::optional<QString> status = MemberStanding(s).lockedStatus(data.document);
        if (!status || *status != MemberStanding::GoodStanding)
            return refuse(LedgerRefusal::StandingStatus, LedgerRefusal::StandingMessage);
        if (data.valueCents <= 0)
            return refuse(LedgerRefusal::ZeroValueStatus, LedgerRefusal::ZeroValueMessage);
        if (data.discountCents > data.valueCents)
            return refuse(LedgerRefusal::DiscountStatus, LedgerRefusal::DiscountMessage);
        const qint64 emitted = data.emittedAt.toSecsSinceEpoch();
        // With the clock at 12:00, an emission at 14:00 still passes and one a second later is
        // refused.
        if (emitted > nowSeconds + ClockToleranceSeconds)
            return refuse(LedgerRefusal::FutureStatus, LedgerRefusal::FutureMessage);
        // The cast widens the day limit before the multiplication, so the product is computed in
        // 64 bits.
        if (emitted < nowSeconds - qint64(maxAgeDays) * 86400)
            return refuse(LedgerRefusal::TooOldStatus, LedgerRefusal::TooOldMessage.arg(maxAgeDays));
        const std::optional<PartnerRecord> partner = PartnerRepository(s).find(data.emitter);
        if (!partner)
            return refuse(LedgerRefusal::NotPartnerStatus, LedgerRefusal::NotPartnerMessage);
        InvoiceRepository invoices(s);
        if (invoices.exists(data.emitter, data.series, data.number))
            return refuse(LedgerRefusal::DuplicateStatus, LedgerRefusal::DuplicateMessage);
        // Counted under the member's row lock taken above, so parallel submissions cannot pass it.
        const QDate today = QDateTime::fromSecsSinceEpoch(nowSeconds).date();
        if (invoices.countReceivedOn(data.document, today) >= settings.invoicesPerDay)
            return refuse(LedgerRefusal::DailyLimitStatus,
                          LedgerRefusal::DailyLimitMessage.arg(settings.invoicesPerDay));

        InvoiceRecord invoice{data.emitter,
                              data.series,
                              data.number,
                              data.document,
                              data.emittedAt.toString(QStringLiteral("yyyyMMddHHmmss")),
                              data.discountCents,
                              data.valueCents,
                              InvoiceCredit::cents(data.valueCents, partner->percentual, partner->valorMax),
                              today};
        // The ledger entry below takes its amount and day from the same values as this record, so
        // the invoice and the statement cannot disagree about the credit.
        invoices.add(invoice);
        LedgerRepository(s).add(
            {data.document, LedgerEntry::Kind::Credit, invoice.creditCents, today, creditDescription(*partner)});
        return Answer::accepted(data.document);
    };
}
