#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"
#include "backoffice/staff_accounts.h"

class Store;

// The changes of console accounts, from "staff ..." at the command line or the console's
// "/equipe", each audited in its own transaction (never with the password or its hash).
class StaffChanges
{
public:
    StaffChanges(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // Invalid for a malformed login or password; Refused when the login is taken.
    OperationResult add(const QString& login, StaffRole role, const QString& password);
    // A new password, enabling the account again; Refused when there is no such account.
    OperationResult setPassword(const QString& login, const QString& password);
    // Refused when there is no such account.
    OperationResult disable(const QString& login);

private:
    Store& m_store;
    Actor m_actor;
};
