#include "ledger_statement.h"

#include "invoice_repository.h"
#include "ledger_repository.h"
#include "exchange/answer_first_line.h"
#include "exchange/answer_limits.h"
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

// Bytes of a line in an answer file: one a character (Windows-1252) and CR LF.
qint64 fileBytes(const QString& line)
{
    return line.size() + 2;
}

// The newest of `details` (oldest first) that fit in an answer beside `fixed` lines, in their
// order: a member whose ledger outgrew the program's answer limit still gets a statement.
QStringList newestThatFit(const QStringList& details, const QStringList& fixed)
{
    qint64 room =
        LimiteResposta
        - fileBytes(
            AnswerFirstLine{QStringLiteral("00"), QString(14, QLatin1Char('0')), QString(6, QLatin1Char(' '))}.write());
    for (const QString& line : fixed)
        room -= fileBytes(line);
    qsizetype first = details.size();
    while (first > 0 && fileBytes(details[first - 1]) <= room)
        room -= fileBytes(details[--first]);
    return details.mid(first);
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
    const QString summaryLine = summary.write();
    return QStringList{summaryLine} + newestThatFit(details, {summaryLine});
}

QStringList uses(Store& store, const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    QStringList details;
    for (const LedgerEntry& e : LedgerRepository(store).entries(cpfcnpj, first, last)) {
        if (e.kind == LedgerEntry::Kind::Use)
            details << detail(e);
    }
    return newestThatFit(details, {});
}

} // namespace LedgerStatement
