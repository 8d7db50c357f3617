#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Erases a member's personal data on request ("member erase"): name, e-mail, phone, address,
// birth date, sex and photo are cleared, the registration and contact records and the answers
// kept of its requests forgotten, and the login closed (the password hash replaced by
// PasswordHash::ClosedLogin, which no password matches). The document, member number, ledger,
// invoices and access counts stay, so balances and credited invoices remain as they were.
// Refused for an unknown member and for one erased already.
class MemberErasure
{
public:
    MemberErasure(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    OperationResult run(const QString& cpfcnpj);

private:
    Store& m_store;
    Actor m_actor;
};
