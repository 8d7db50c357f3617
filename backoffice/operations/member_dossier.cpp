/*
 * Gathers what the console shows of one member from several repositories, all through the same
 * store and by the padded document. The ledger and invoices follow the requested period, while the
 * access figures ignore it and are capped by the two constants.
 */
#include "backoffice/operations/member_dossier.h"

#include "backoffice/document_check.h"
#include "backoffice/login_throttle.h"
#include "backoffice/password_hash.h"

namespace {

// The newest days and single counts the page shows.
constexpr int kShownDays = 90;
constexpr int kShownCounts = 20;

} // namespace

std::optional<MemberDossier> MemberDossierQuery::read(const QString& cpfcnpj, const QDate& first, const QDate& last,
                                                      qint64 now)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    const std::optional<MemberRecord> member = MemberRepository(m_store).find(document);
    if (!member)
        return std::nullopt;
    MemberDossier dossier;
    dossier.member = *member;
    // Compared before the hash is cleared on the next line; in the other order an erased member
    // would appear to have an open login.
    dossier.loginClosed = member->passwordHash == PasswordHash::ClosedLogin;
    dossier.member.passwordHash.clear();
    dossier.first = first;
    dossier.last = last;
    LedgerRepository ledger(m_store);
    // Ending on the day before first keeps the period's own entries out of the opening balance, so
    // none counts twice.
    dossier.balanceBeforeCents = ledger.balanceUntil(document, first.addDays(-1));
    dossier.ledger = ledger.entries(document, first, last);
    dossier.invoices = InvoiceRepository(m_store).receivedBetween(document, first, last);
    AccessRepository accesses(m_store);
    dossier.accessDays = accesses.days(document, kShownDays);
    dossier.accessCounts = accesses.latest(document, kShownCounts);
    dossier.lock = lock(document, now);
    return dossier;
}

QByteArray MemberDossierQuery::photo(const QString& cpfcnpj)
{
    return MemberRepository(m_store).photo(DocumentCheck::padded(cpfcnpj));
}

LoginLockState MemberDossierQuery::lock(const QString& cpfcnpj, qint64 now)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    LoginThrottle throttle(m_store);
    const std::optional<qint64> until = throttle.lockedUntil(document, now);
    // Without a lock the time is 0, but recent failures are reported either way, so those short of
    // a lock show too.
    return LoginLockState{until.has_value(), until.value_or(0), throttle.recentFailures(document, now)};
}
