#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Changes a partner's discount percentage and maximum credit per invoice ("partner edit").
class PartnerEdit
{
public:
    PartnerEdit(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // The problem of the two texts (as "partner add" checks them), none when none.
    static OperationProblem problem(const QString& percentual, const QString& valorMax);

    OperationResult run(const QString& cpfcnpj, const QString& percentual, const QString& valorMax);

private:
    Store& m_store;
    Actor m_actor;
};
