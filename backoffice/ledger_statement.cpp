#include "ledger_statement.h"

#include "invoice_repository.h"
#include "ledger_repository.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_summary_line.h"

namespace LedgerStatement {

namespace {

QString detail(const LedgerEntry& e)
{
    return StatementDetailLine{e.kind != LedgerEntry::Kind::Use,
                               StatementDetailLine::columns(e.day, e.description, e.signedCents())}
        .write();
}

} // namespace

QStringList full(Store& store, const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    LedgerRepository ledger(store);
    StatementSummaryLine summary;
    QStringList details;
    for (const LedgerEntry& e : ledger.entries(cpfcnpj, first, last)) {
        switch (e.kind) {
        case LedgerEntry::Kind::Credit:
            summary.creditos += e.amountCents;
            break;
        case LedgerEntry::Kind::Bonus:
            summary.bonus += e.amountCents;
            break;
        case LedgerEntry::Kind::Use:
            summary.utilizacoes += e.amountCents;
            break;
        }
        details << detail(e);
    }
    summary.saldo = ledger.balanceUntil(cpfcnpj, last);
    summary.descontos = InvoiceRepository(store).discountsBetween(cpfcnpj, first, last);
    return QStringList{summary.write()} + details;
}

QStringList uses(Store& store, const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    QStringList details;
    for (const LedgerEntry& e : LedgerRepository(store).entries(cpfcnpj, first, last)) {
        if (e.kind == LedgerEntry::Kind::Use)
            details << detail(e);
    }
    return details;
}

} // namespace LedgerStatement
