/*
 * Validates a typed ledger entry, converts it to a LedgerEntry and stores it with its audit row in
 * one transaction. problem() checks the raw text without touching the store, and run() calls it
 * first, so the conversions that follow do not test for failure again. The amount is parsed as
 * ten-thousandths of a real and stored as cents.
 */
#include "backoffice/operations/ledger_entry_addition.h"

#include "backoffice/day_option.h"
#include "backoffice/document_check.h"
#include "backoffice/field_text.h"
#include "backoffice/member_standing.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "exchange/decimal_text.h"

namespace {

// An entry's amount, sign included, fits the statement's 12-character amount column.
constexpr qint64 kMaxCents = 99999999;

QString defaultDescription(LedgerEntry::Kind kind)
{
    // Use leaves the switch and takes the final return, which also gives the function a value on
    // every path.
    switch (kind) {
    case LedgerEntry::Kind::Credit:
        return QStringLiteral("Crédito");
    case LedgerEntry::Kind::Bonus:
        return QStringLiteral("Bônus");
    case LedgerEntry::Kind::Use:
        break;
    }
    return QStringLiteral("Utilização");
}

// The amount in ten-thousandths; false unless it is whole cents above 0 within the column.
bool amountOf(const QString& text, qint64* tenThousandths)
{
    // The parse comes first because the later tests read its output. "12.50" gives 125000, a
    // multiple of 100, hence 1250 cents; "12.505" gives 125050 and is turned down for its half
    // cent. The largest amount accepted is 999999.99.
    return DecimalText::parse(text, tenThousandths) && *tenThousandths % 100 == 0 && *tenThousandths > 0
        && *tenThousandths / 100 <= kMaxCents;
}

} // namespace

OperationProblem LedgerEntryAddition::problem(const LedgerEntryInput& input)
{
    using Rule = OperationProblem::Rule;
    LedgerEntry::Kind kind;
    qint64 tenThousandths = 0;
    // The whole list is built before first() picks from it, so a check runs even when an earlier
    // one fails. The order of the list decides which problem is reported.
    return OperationProblem::first({
        LedgerEntry::kindFromName(input.kind, &kind) ? OperationProblem()
                                                     : OperationProblem(Rule::LedgerKind, QStringLiteral("kind")),
        amountOf(input.amount, &tenThousandths) ? OperationProblem()
                                                : OperationProblem(Rule::Amount, QStringLiteral("amount")),
        DayOption::problem(QStringLiteral("day"), input.day),
        !input.description || !input.description->isEmpty()
            ? FieldText::problem(QStringLiteral("description"), input.description.value_or(QString()), 100)
            : OperationProblem(Rule::Empty, QStringLiteral("description")),
    });
}

LedgerEntryResult LedgerEntryAddition::run(const QString& cpfcnpj, const LedgerEntryInput& input)
{
    LedgerEntryResult result;
    const OperationProblem problem = LedgerEntryAddition::problem(input);
    if (!problem.isNone()) {
        result.take(OperationResult::invalid(problem));
        return result;
    }
    LedgerEntry& entry = result.entry;
    LedgerEntry::kindFromName(input.kind, &entry.kind);
    qint64 tenThousandths = 0;
    amountOf(input.amount, &tenThousandths);
    entry.cpfcnpj = DocumentCheck::padded(cpfcnpj);
    entry.amountCents = tenThousandths / 100;
    entry.day = input.day.isEmpty() ? QDate::currentDate() : DayOption::parse(input.day);
    // Only a missing description takes the default: problem() has already refused one that is
    // present but empty.
    entry.description = input.description.value_or(defaultDescription(entry.kind));
    // entry refers into result and was filled before the transaction, so it holds the converted
    // values even when the member turns out not to exist.
    result.take(AuditedChange::run(m_store, [&] {
        // The member's row stays locked, so that a removal cannot slip in before the entry.
        if (!MemberStanding(m_store).lockedStatus(entry.cpfcnpj))
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        LedgerRepository(m_store).add(entry);
        AuditTrail(m_store).record(m_actor, QStringLiteral("ledger add"), entry.cpfcnpj, QString(),
                                   QStringLiteral("%1 of %2 on %3: %4")
                                       .arg(LedgerEntry::kindName(entry.kind), DecimalText::format(tenThousandths),
                                            entry.day.toString(QStringLiteral("yyyyMMdd")), entry.description));
        return OperationResult::done();
    }));
    return result;
}
