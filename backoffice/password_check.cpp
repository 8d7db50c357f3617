#include "password_check.h"

#include "login_throttle.h"
#include "member_repository.h"
#include "password_hash.h"

namespace PasswordCheck {

Outcome verify(Store& store, const QString& cpfcnpj, const QString& password, qint64 now)
{
    if (LoginThrottle(store).isLocked(cpfcnpj, now))
        return Outcome::Locked;
    const std::optional<MemberRecord> member = MemberRepository(store).find(cpfcnpj);
    // A closed login costs as much as a stranger's.
    if (member && member->passwordHash != PasswordHash::ClosedLogin)
        return PasswordHash::verify(member->passwordHash, password) ? Outcome::Right : Outcome::Wrong;
    PasswordHash::verifyNothing(password);
    return Outcome::Wrong;
}

Outcome settle(Store& store, const QString& cpfcnpj, Outcome verified, qint64 now)
{
    if (verified == Outcome::Locked)
        return Outcome::Locked;
    LoginThrottle throttle(store);
    // Must come before the lock is read again: otherwise two attempts could both see the document
    // unlocked and both go on.
    throttle.serialise(cpfcnpj);
    // A lock set by a concurrent wrong attempt while the password was being checked holds.
    if (throttle.isLocked(cpfcnpj, now))
        return Outcome::Locked;
    if (verified == Outcome::Wrong) {
        throttle.recordFailure(cpfcnpj, now);
        return Outcome::Wrong;
    }
    throttle.clear(cpfcnpj);
    return Outcome::Right;
}

} // namespace PasswordCheck
