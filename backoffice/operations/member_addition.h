#pragma once

#include "backoffice/member_repository.h"
#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// What a new member is given: the fields of `member` as typed (sexo as its letter or word,
// ident empty for the next free number; cpfcnpj, tipo and passwordHash are ignored).
struct MemberAdditionInput
{
    QString digits; // the CPF (11) or CNPJ (14 digits) as typed
    QString tipo;   // "1", "2", or empty: from the document
    QString password;
    MemberRecord member;
};

struct MemberAdditionResult : OperationResult
{
    QString cpfcnpj; // padded to 14 digits
    QString ident;   // the member number given
};

// Registers a member with an argon2id hash of the password ("member add").
class MemberAddition
{
public:
    MemberAddition(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // The first problem of the input, none when none.
    static OperationProblem problem(const MemberAdditionInput& input);

    MemberAdditionResult run(const MemberAdditionInput& input);

private:
    Store& m_store;
    Actor m_actor;
};
