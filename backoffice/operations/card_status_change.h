#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Sets a member's card status ("member status --status"): "0" in good standing.
class CardStatusChange
{
public:
    CardStatusChange(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // The status's problem, none when none.
    static OperationProblem problem(const QString& status);

    // `cpfcnpj`: the document, 11 or 14 digits.
    OperationResult run(const QString& cpfcnpj, const QString& status);

private:
    Store& m_store;
    Actor m_actor;
};
