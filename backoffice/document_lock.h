#pragma once

#include <QString>

class Store;

// Makes the other transactions that take the same lock for the same document wait until the
// calling transaction ends, in this process and in every other instance on the store, so that a
// check and the count it depends on are one step. PostgreSQL: a transaction-scoped advisory lock
// (its READ COMMITTED would let parallel transactions each count without the others). SQLite:
// nothing to take, every writing transaction holds the database's write lock from its start.
// Throws StoreError.
class DocumentLock
{
public:
    // The space keeps the locks of unrelated limits on one document apart.
    enum class Space {
        LoginFailures = 802,
        PasswordSettings = 801,
        ContactProofs = 805,
        Registrations = 803,
        AccessDays = 812
    };

    static void hold(Store& store, Space space, const QString& cpfcnpj);
};
