#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Removes a member that the association did not expect ("member remove"); refused for a
// member with ledger entries or credited invoices.
class MemberRemoval
{
public:
    MemberRemoval(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    OperationResult run(const QString& cpfcnpj);

private:
    Store& m_store;
    Actor m_actor;
};
