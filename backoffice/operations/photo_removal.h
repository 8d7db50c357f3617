#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Removes a member's photo; the program asks for one again at its next login.
class PhotoRemoval
{
public:
    PhotoRemoval(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    // Refused when there is no such member or it has no photo.
    OperationResult run(const QString& cpfcnpj);

private:
    Store& m_store;
    Actor m_actor;
};
