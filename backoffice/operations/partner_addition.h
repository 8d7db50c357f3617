#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"
#include "backoffice/partner_repository.h"

class Store;

// A partner as typed: percentage ("7.5") and maximum ("150.00") as texts; `partner`'s other
// fields as they are (cpfcnpj, percentual and valorMax are ignored).
struct PartnerAdditionInput
{
    QString digits;
    QString percentual;
    QString valorMax;
    PartnerRecord partner;
};

// Registers a partner business ("partner add").
class PartnerAddition
{
public:
    PartnerAddition(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // The first problem of the input, none when none.
    static OperationProblem problem(const PartnerAdditionInput& input);

    // Done: the partner's 14-digit document is DocumentCheck::padded(input.digits).
    OperationResult run(const PartnerAdditionInput& input);

private:
    Store& m_store;
    Actor m_actor;
};
