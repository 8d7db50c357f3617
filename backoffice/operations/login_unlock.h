#pragma once

#include "backoffice/operations/actor.h"
#include "backoffice/operations/operation_result.h"

class Store;

// Lifts the lock that wrong passwords put on a document's login (LoginThrottle) and forgets
// those failures. Refused when the document is not locked.
class LoginUnlock
{
public:
    LoginUnlock(Store& store, const Actor& actor) : m_store(store), m_actor(actor) {}

    OperationResult run(const QString& cpfcnpj, qint64 now);

private:
    Store& m_store;
    Actor m_actor;
};
