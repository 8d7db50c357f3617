/*
 * Decides one staff sign-in within a single transaction: the throttle is consulted first, then the
 * account and password, and the outcome is counted before the commit. A refusal commits as well,
 * because the failure it recorded has to outlast the attempt.
 */
#include "staff_sign_in.h"

#include "backoffice/login_throttle.h"
#include "backoffice/password_hash.h"
#include "backoffice/store.h"
#include "backoffice/store_transaction.h"

QString StaffSignIn::throttleKey(const QString& login)
{
    // The cut bounds the key's length; logins that agree in their first 64 characters share one
    // count.
    return QStringLiteral("staff:") + login.left(64);
}

StaffSignIn::Result StaffSignIn::check(Store& store, const QString& login, const QString& password, qint64 now)
{
    const QString key = throttleKey(login);
    Result result;
    StoreTransaction transaction(store);
    LoginThrottle throttle(store);
    throttle.serialise(key);
    if (throttle.isLocked(key, now)) {
        transaction.commit();
        result.outcome = Outcome::Locked;
        return result;
    }
    const std::optional<StaffAccount> account =
        StaffAccounts::loginProblem(login).isNone() ? StaffAccounts(store).find(login) : std::nullopt;
    // A longer password is refused without being verified, and the branch below hashes only its
    // first 128 characters, so the input's length does not set the work.
    const bool plausible = password.size() <= 128;
    bool accepted = false;
    if (account && plausible)
        accepted = PasswordHash::verify(account->passwordHash, password) && !account->disabled;
    else
        PasswordHash::verifyNothing(password.left(128));
    if (accepted) {
        throttle.clear(key);
        result.outcome = Outcome::Accepted;
        result.account = *account;
    } else {
        throttle.recordFailure(key, now);
        // Asked again after counting, so the attempt that reaches the limit is itself answered
        // with Locked.
        result.outcome = throttle.isLocked(key, now) ? Outcome::Locked : Outcome::Refused;
    }
    transaction.commit();
    return result;
}
