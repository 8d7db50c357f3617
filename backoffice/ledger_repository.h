#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Store;

// One movement of a member's account, in whole cents (never negative; the kind says its sign).
struct LedgerEntry
{
    enum class Kind { Credit, Bonus, Use };

    QString cpfcnpj; // 14-digit padded document
    Kind kind = Kind::Credit;
    qint64 amountCents = 0;
    QDate day;
    QString description;

    // The amount as it counts in the balance: uses are debits.
    qint64 signedCents() const { return kind == Kind::Use ? -amountCents : amountCents; }
    // "credit", "bonus", "use": the names of the store and the command line.
    static QString kindName(Kind kind);
    // False when `name` is none of those.
    static bool kindFromName(const QString& name, Kind* kind);
};

// The ledger_entries table. Every method throws StoreError when the store fails.
class LedgerRepository
{
public:
    explicit LedgerRepository(Store& store) : m_store(store) {}

    void add(const LedgerEntry& entry);
    // The member's entries of the days from `first` to `last`, by day and in the order added.
    QList<LedgerEntry> entries(const QString& cpfcnpj, const QDate& first, const QDate& last);
    // Credits and bonus less uses of every day up to `last`.
    qint64 balanceUntil(const QString& cpfcnpj, const QDate& last);

private:
    Store& m_store;
};
