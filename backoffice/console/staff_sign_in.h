#pragma once

#include "backoffice/staff_accounts.h"

#include <QString>

#include <optional>

class Store;

// The one place where a staff password is checked. It counts wrong passwords with the members'
// LoginThrottle under the key "staff:<login>" (5 in 15 minutes lock the login for 15 minutes),
// checks unknown and disabled logins at the cost of a real check, and counts them too, so that
// neither the answer nor its time tells which logins exist. Throws StoreError.
class StaffSignIn
{
public:
    enum class Outcome { Accepted, Refused, Locked };
    struct Result
    {
        Outcome outcome = Outcome::Refused;
        StaffAccount account; // when Accepted
    };

    static Result check(Store& store, const QString& login, const QString& password, qint64 now);
    static QString throttleKey(const QString& login);
};
