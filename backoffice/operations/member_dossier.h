#pragma once

#include "backoffice/access_repository.h"
#include "backoffice/invoice_repository.h"
#include "backoffice/ledger_repository.h"
#include "backoffice/member_repository.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <optional>

class Store;

// The state of a document's login throttle.
struct LoginLockState
{
    bool locked = false;
    qint64 lockedUntil = 0; // seconds since the epoch, when locked
    int recentFailures = 0; // wrong passwords within the throttle's window
};

// A member as the console shows it: the record without its hash, the ledger of a period with
// the balance before it, the invoices credited in it, access counts, the login's lock.
struct MemberDossier
{
    MemberRecord member;      // passwordHash always empty
    bool loginClosed = false; // erased
    QDate first;
    QDate last;
    qint64 balanceBeforeCents = 0; // up to the day before `first`
    QList<LedgerEntry> ledger;
    QList<InvoiceRecord> invoices;
    QList<AccessDay> accessDays;     // newest first
    QList<AccessCount> accessCounts; // the latest single counts, newest first
    LoginLockState lock;
};

// Read queries of one member for the console. Throw StoreError.
class MemberDossierQuery
{
public:
    explicit MemberDossierQuery(Store& store) : m_store(store) {}

    // nullopt when there is no such member. `cpfcnpj`: 11 or 14 digits.
    std::optional<MemberDossier> read(const QString& cpfcnpj, const QDate& first, const QDate& last, qint64 now);
    // The stored PNG; empty when none.
    QByteArray photo(const QString& cpfcnpj);
    LoginLockState lock(const QString& cpfcnpj, qint64 now);

private:
    Store& m_store;
};
