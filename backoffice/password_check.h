#pragma once

#include <QString>

class Store;

// The one path of every password check (login, profile change), so that each counts towards
// the document's lock (LoginThrottle) in the same way. Methods throw StoreError.
namespace PasswordCheck {

enum class Outcome { Locked, Wrong, Right };

// Outside the transaction (the slow part): Locked when the document is locked now, otherwise
// whether the password is the member's. A stranger's password costs as much as a member's.
Outcome verify(Store& store, const QString& cpfcnpj, const QString& password, qint64 now);

// In the transaction that answers, after verify(): waits for the document's other checks in
// every instance, then a lock set meanwhile holds; a wrong password is counted (Locked when it
// was one too many); a right one forgets the earlier failures.
Outcome settle(Store& store, const QString& cpfcnpj, Outcome verified, qint64 now);

} // namespace PasswordCheck
