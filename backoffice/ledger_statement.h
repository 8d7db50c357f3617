#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Store;

// A member's statement of a period, made from the ledger: the summary line (credits, bonus and
// uses of the period, the balance at its last day, the discounts of the invoices received in
// it) followed by one detail line per entry, credits and bonus highlighted. When the lines would
// exceed the program's answer limit, only the newest detail lines that fit are kept, while the
// summary still covers the whole period. Throws StoreError.
namespace LedgerStatement {

// The lines of a statement (0805).
QStringList full(Store& store, const QString& cpfcnpj, const QDate& first, const QDate& last);
// The detail lines of the uses only (0809).
QStringList uses(Store& store, const QString& cpfcnpj, const QDate& first, const QDate& last);

} // namespace LedgerStatement
