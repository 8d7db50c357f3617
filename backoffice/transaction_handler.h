#pragma once

#include "answer.h"
#include "request.h"

#include <functional>

class Store;

// A request whose data lines do not have the transaction's layout.
struct MalformedRequest
{
    QString reason;
};

// The part of an answer that runs inside the database transaction that also records the
// request as processed; it re-checks what may have changed since prepare() and applies the
// request's effects. Throws StoreError.
using ApplyStep = std::function<Answer(Store& store)>;

// One transaction code. Handlers are shared by all request threads: prepare() is const and
// keeps no state of its own.
class TransactionHandler
{
public:
    virtual ~TransactionHandler() = default;

    // The four-digit code this handler answers.
    virtual QString code() const = 0;

    // Does the slow work outside the transaction (reading, password checks) and returns the step
    // that decides the answer. Throws MalformedRequest or StoreError.
    virtual ApplyStep prepare(const Request& request, Store& store, qint64 nowSeconds) const = 0;
};
