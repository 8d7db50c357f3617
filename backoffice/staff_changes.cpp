/*
 * Carries out the changes to console accounts in two stages. Input is checked and the password
 * hashed first; then a lambda given to AuditedChange::run alters the row through StaffAccounts and
 * writes the AuditTrail entry on the same store. Each lambda returns its refusal before it writes
 * anything, so a refused change records no entry here.
 */
#include "staff_changes.h"

#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "password_hash.h"

#include <QDateTime>

namespace {

// The password's hash; a failed result when it is malformed or cannot be hashed.
OperationResult hashOf(const QString& password, QString* hash)
{
    const OperationProblem problem = StaffAccounts::passwordProblem(password);
    if (!problem.isNone())
        return OperationResult::invalid(problem);
    *hash = PasswordHash::make(password);
    // An empty hash is the sign that hashing failed; turning it into a failed result here keeps it
    // from reaching the table as a password hash.
    return hash->isEmpty() ? OperationResult::failed(OperationProblem::of(OperationProblem::Rule::StaffHashMemory))
                           : OperationResult::done();
}

} // namespace

OperationResult StaffChanges::add(const QString& login, StaffRole role, const QString& password)
{
    const OperationProblem problem = StaffAccounts::loginProblem(login);
    if (!problem.isNone())
        return OperationResult::invalid(problem);
    // The hash is left empty here and filled in by hashOf on the next line, before the account is
    // used.
    StaffAccount account{login, role, QString(), false, QDateTime::currentSecsSinceEpoch()};
    const OperationResult hashed = hashOf(password, &account.passwordHash);
    if (!hashed.ok())
        return hashed;
    return AuditedChange::run(m_store, [&] {
        // A taken login shows only here, after the password has been hashed.
        if (!StaffAccounts(m_store).add(account))
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::StaffExists, {login}));
        // The empty text is the state before: the account did not exist. The state after is its
        // role.
        AuditTrail(m_store).record(m_actor, QStringLiteral("staff add"), login, QString(), StaffRoles::text(role));
        return OperationResult::done();
    });
}

OperationResult StaffChanges::setPassword(const QString& login, const QString& password)
{
    QString hash;
    const OperationResult hashed = hashOf(password, &hash);
    if (!hashed.ok())
        return hashed;
    return AuditedChange::run(m_store, [&] {
        StaffAccounts accounts(m_store);
        // Read before the update, which clears the disabled flag: the trail needs the earlier
        // state. A disabled account is recorded as going from "disabled" to "active, new
        // password".
        const std::optional<StaffAccount> account = accounts.find(login);
        if (!account)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoStaff, {login}));
        accounts.setPasswordHash(login, hash);
        AuditTrail(m_store).record(m_actor, QStringLiteral("staff password"), login,
                                   account->disabled ? QStringLiteral("disabled") : QStringLiteral("active"),
                                   QStringLiteral("active, new password"));
        return OperationResult::done();
    });
}

// Disabling an account that is already disabled succeeds as well and is recorded as "disabled" to
// "disabled".
OperationResult StaffChanges::disable(const QString& login)
{
    return AuditedChange::run(m_store, [&] {
        StaffAccounts accounts(m_store);
        const std::optional<StaffAccount> account = accounts.find(login);
        if (!account)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoStaff, {login}));
        accounts.disable(login);
        AuditTrail(m_store).record(m_actor, QStringLiteral("staff disable"), login,
                                   account->disabled ? QStringLiteral("disabled") : QStringLiteral("active"),
                                   QStringLiteral("disabled"));
        return OperationResult::done();
    });
}
