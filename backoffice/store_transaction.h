#pragma once

class Store;

// One database transaction; rolled back unless commit() was called. SQLite takes its write lock
// at the start (BEGIN IMMEDIATE), so that two writers queue on the busy timeout instead of
// failing when a read lock is upgraded.
class StoreTransaction
{
public:
    explicit StoreTransaction(Store& store); // throws StoreError
    ~StoreTransaction();

    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    void commit(); // throws StoreError

private:
    Store& m_store;
    bool m_open = false;
};
